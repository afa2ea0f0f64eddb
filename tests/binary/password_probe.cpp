// Answers 1 or 0 for each line on standard input: whether the parental
// password check takes it. The stored hash is the one this build carries, or
// SALT HASH ITERATIONS when given. It never echoes what it reads.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/build_settings.h"
#include "platform/password_check.h"

int main(int argc, char** argv) {
  pavolin::PasswordHash stored = pavolin::DefaultBuildSettings().parental_password;
  if (argc == 4) {
    stored = {argv[1], argv[2], std::atoi(argv[3])};
  } else if (argc != 1) {
    std::cerr << "usage: password_probe [SALT HASH ITERATIONS] < candidates\n";
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << (pavolin::PasswordMatches(stored, line) ? "1" : "0") << std::endl;
  }
  return 0;
}

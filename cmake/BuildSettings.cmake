# Build settings of the program. None has a real value in the repository:
# set them with -D on the first cmake run (see the README). They are checked
# here, before anything else is looked for, so a wrong one stops the configure
# at once.
set(PAVOLIN_FEEDBACK_SMTP_SERVER "" CACHE STRING "SMTP server host for feedback mail")
set(PAVOLIN_FEEDBACK_MAILBOX "" CACHE STRING "Makers' mailbox: SMTP account and recipient")
set(PAVOLIN_FEEDBACK_SMTP_PASSWORD "" CACHE STRING "Password of the feedback mailbox")
set(PAVOLIN_PLATFORM_ACCOUNT_NUMBER "" CACHE STRING
    "Makers' ten-digit account number on the learning app platform (bd_user), or empty")
set(PAVOLIN_PAGE_TOKENS "" CACHE STRING
    "Seven distinct 32-digit lower-case hex page tokens (bd_sig), separated by semicolons, or empty")

# The parental password comes only as a salted hash, which scripts/password-hash
# makes, so its text never stands in the cache (readable by everyone), in CTest's
# files or in the program. The default is the hash of the README's default password.
set(PAVOLIN_DEFAULT_PARENTAL_PASSWORD_HASH
    "pbkdf2-sha256:200000:d6fa291eff1d85d01dccb9a3d9db54e9:7ec51647bcfd13034c1f003f80580c62d922d7a78e3a65fd8672fbb9116aa27b")
set(PAVOLIN_PARENTAL_PASSWORD_HASH "${PAVOLIN_DEFAULT_PARENTAL_PASSWORD_HASH}" CACHE STRING
    "Parental password as scripts/password-hash prints it: a salted PBKDF2-HMAC-SHA256 hash")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_settings_tool "${CMAKE_CURRENT_LIST_DIR}/gen_build_settings.py")

# A password in clear, given with -D or kept in the cache of a build folder
# from before, is hashed and leaves the cache, even when it is refused. It goes
# to the hashing through the environment, which other users cannot read.
if(DEFINED PAVOLIN_PARENTAL_PASSWORD)
  set(ENV{PAVOLIN_PARENTAL_PASSWORD_TEXT} "${PAVOLIN_PARENTAL_PASSWORD}")
  unset(PAVOLIN_PARENTAL_PASSWORD CACHE)
  unset(PAVOLIN_PARENTAL_PASSWORD)
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${_settings_tool}" hash-from-env PAVOLIN_PARENTAL_PASSWORD_TEXT
    OUTPUT_VARIABLE _hash ERROR_VARIABLE _error RESULT_VARIABLE _result
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  unset(ENV{PAVOLIN_PARENTAL_PASSWORD_TEXT})
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "PAVOLIN_PARENTAL_PASSWORD: ${_error}")
  endif()
  set(PAVOLIN_PARENTAL_PASSWORD_HASH "${_hash}" CACHE STRING
      "Parental password as scripts/password-hash prints it: a salted PBKDF2-HMAC-SHA256 hash" FORCE)
  message(WARNING "PAVOLIN_PARENTAL_PASSWORD was given in clear; the cache now holds only its "
                  "hash, PAVOLIN_PARENTAL_PASSWORD_HASH. Next time use scripts/password-hash.")
endif()

set(PAVOLIN_BUILD_SETTINGS_CPP "${CMAKE_BINARY_DIR}/generated/build_settings.cpp")
execute_process(
  COMMAND "${Python3_EXECUTABLE}" "${_settings_tool}" generate "${PAVOLIN_BUILD_SETTINGS_CPP}"
          "${PAVOLIN_PARENTAL_PASSWORD_HASH}"
          "${PAVOLIN_FEEDBACK_SMTP_SERVER}" "${PAVOLIN_FEEDBACK_MAILBOX}"
          "${PAVOLIN_FEEDBACK_SMTP_PASSWORD}" "${PAVOLIN_PLATFORM_ACCOUNT_NUMBER}"
          "${PAVOLIN_PAGE_TOKENS}"
  ERROR_VARIABLE _error RESULT_VARIABLE _result ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${_error}")
endif()

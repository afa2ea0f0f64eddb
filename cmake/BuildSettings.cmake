# Build settings of the program. None has a real value in the repository:
# set them with -D on the first cmake run (see the README).
set(PAVOLIN_PARENTAL_PASSWORD "qjxvbzk" CACHE STRING
    "Parental password: 7 lower-case letters; only a salted hash goes into the program")
set(PAVOLIN_FEEDBACK_SMTP_SERVER "" CACHE STRING "SMTP server host for feedback mail")
set(PAVOLIN_FEEDBACK_MAILBOX "" CACHE STRING "Makers' mailbox: SMTP account and recipient")
set(PAVOLIN_FEEDBACK_SMTP_PASSWORD "" CACHE STRING "Password of the feedback mailbox")
set(PAVOLIN_PLATFORM_ACCOUNT_NUMBER "" CACHE STRING
    "Makers' ten-digit account number on the learning app platform (bd_user)")
set(PAVOLIN_PAGE_TOKENS "" CACHE STRING
    "Seven 32-digit lower-case hex page tokens (bd_sig), separated by semicolons")
set(PAVOLIN_PASSWORD_ITERATIONS 200000 CACHE STRING "PBKDF2 iterations of the parental password")
mark_as_advanced(PAVOLIN_PASSWORD_ITERATIONS)

if(NOT PAVOLIN_PARENTAL_PASSWORD MATCHES "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "PAVOLIN_PARENTAL_PASSWORD must be 7 lower-case letters")
endif()

# One random salt per build folder, kept so that reconfiguring does not rebuild.
if(NOT PAVOLIN_PASSWORD_SALT)
  string(RANDOM LENGTH 32 ALPHABET "0123456789abcdef" _salt)
  set(PAVOLIN_PASSWORD_SALT "${_salt}" CACHE INTERNAL "salt of the parental password hash")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PAVOLIN_BUILD_SETTINGS_CPP "${CMAKE_BINARY_DIR}/generated/build_settings.cpp")
execute_process(
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/gen_build_settings.py"
          "${PAVOLIN_BUILD_SETTINGS_CPP}"
          "${PAVOLIN_PASSWORD_SALT}" "${PAVOLIN_PASSWORD_ITERATIONS}"
          "${PAVOLIN_PARENTAL_PASSWORD}"
          "${PAVOLIN_FEEDBACK_SMTP_SERVER}" "${PAVOLIN_FEEDBACK_MAILBOX}"
          "${PAVOLIN_FEEDBACK_SMTP_PASSWORD}" "${PAVOLIN_PLATFORM_ACCOUNT_NUMBER}"
          "${PAVOLIN_PAGE_TOKENS}"
  RESULT_VARIABLE _gen_result)
if(NOT _gen_result EQUAL 0)
  message(FATAL_ERROR "could not generate the build settings")
endif()

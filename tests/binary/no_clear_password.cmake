# Fails when the executable holds the parental password's text; the salt must
# be found, which shows the search sees the program's data at all.
file(READ "${EXECUTABLE}" content HEX)
string(HEX "${PASSWORD}" password_hex)
string(HEX "${SALT}" salt_hex)
string(FIND "${content}" "${salt_hex}" salt_at)
if(salt_at EQUAL -1)
  message(FATAL_ERROR "the password's salt is not in ${EXECUTABLE}: wrong file?")
endif()
string(FIND "${content}" "${password_hex}" password_at)
if(NOT password_at EQUAL -1)
  message(FATAL_ERROR "${EXECUTABLE} holds the parental password as clear text")
endif()
message(STATUS "no clear parental password in ${EXECUTABLE}")

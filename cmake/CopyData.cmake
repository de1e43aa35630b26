# Copies the built data set into the program folder when one has been built.
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
else()
  message(STATUS "No data set at ${SRC}; run scripts/dataset to build it")
endif()

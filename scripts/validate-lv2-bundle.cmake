# Validates a built LV2 bundle's Turtle files against the installed LV2 schemas.
#   cmake -DBUNDLE=<path to Trelvo.lv2> -P scripts/validate-lv2-bundle.cmake
# Needs lv2_validate (Debian's lv2-dev) and the sord_validate it runs (sordi); fails when either
# is missing or when lv2_validate reports any error.

if(NOT BUNDLE OR NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "No LV2 bundle at '${BUNDLE}'; build the Trelvo_LV2 target first.")
endif()

find_program(LV2_VALIDATE lv2_validate)
find_program(SORD_VALIDATE sord_validate)
if(NOT LV2_VALIDATE OR NOT SORD_VALIDATE)
    message(FATAL_ERROR "lv2_validate or sord_validate is missing: install lv2-dev and sordi "
                        "(bash scripts/setup-debian.sh).")
endif()

# The file names go in relative to the bundle: lv2_validate passes its arguments on unquoted.
file(GLOB ttl_files RELATIVE "${BUNDLE}" "${BUNDLE}/*.ttl")
if(NOT ttl_files)
    message(FATAL_ERROR "No .ttl file in ${BUNDLE}")
endif()
execute_process(COMMAND "${LV2_VALIDATE}" ${ttl_files}
                WORKING_DIRECTORY "${BUNDLE}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)

set(errors "")
if(output MATCHES "Found ([0-9]+) errors")
    set(errors ${CMAKE_MATCH_1})
endif()
if(NOT result EQUAL 0 OR NOT errors STREQUAL "0" OR output MATCHES "(^|\n)error:")
    list(JOIN ttl_files " " listed)
    message(FATAL_ERROR "lv2_validate ${listed} in ${BUNDLE} (exit ${result}):\n${output}")
endif()
message(STATUS "LV2 bundle ${BUNDLE}: lv2_validate found 0 errors")

# Checks the metadata of a built LV2 bundle the way a host would read it.
#   cmake -DBUNDLE=<path to Trelvo.lv2> -P scripts/check-lv2-bundle.cmake
# Fails (with every problem listed) when a check does not hold. Checks:
#   - the bundle holds manifest.ttl and dsp.ttl;
#   - no preset (a pset:Preset) lacks a label or has an empty one: hosts list presets by label;
#   - the plug-in (in dsp.ttl) is a lv2:MIDIPlugin, the class hosts file a MIDI sequencer under;
#   - no file holds the empty IRI <>, which hosts read as the file's own path.
# JUCE and scripts/rewrite-lv2-ttl.py write one statement per subject, one property per line,
# each statement ending in " .".

if(NOT BUNDLE OR NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "No LV2 bundle at '${BUNDLE}'; build the Trelvo_LV2 target first.")
endif()

set(problems "")

foreach(required manifest.ttl dsp.ttl)
    if(NOT EXISTS "${BUNDLE}/${required}")
        list(APPEND problems "${required} is missing")
    endif()
endforeach()

# Splits a Turtle file into its statements; each comes back with ";" replaced by "<semi>" so
# that CMake's list separator cannot cut it apart.
function(read_statements file out)
    file(READ "${file}" text)
    string(REPLACE ";" "<semi>" text "${text}")
    string(REGEX REPLACE " \\.[ \t]*\n" " .\n<end>" text "${text}")
    string(REPLACE "<end>" ";" statements "${text}")
    set(${out} "${statements}" PARENT_SCOPE)
endfunction()

file(GLOB ttl_files "${BUNDLE}/*.ttl")
foreach(ttl ${ttl_files})
    get_filename_component(ttl_name "${ttl}" NAME)
    read_statements("${ttl}" statements)
    if(statements MATCHES "<>")
        list(APPEND problems "${ttl_name} holds the empty IRI <>")
    endif()
    foreach(statement IN LISTS statements)
        if(ttl_name STREQUAL "dsp.ttl" AND statement MATCHES "\ta [^\n]*lv2:Plugin"
           AND NOT statement MATCHES "\ta [^\n]*lv2:MIDIPlugin")
            string(REGEX MATCH "<[^>\n]*>" subject "${statement}")
            list(APPEND problems "${ttl_name}: the plug-in ${subject} is not a lv2:MIDIPlugin")
        endif()
        if(NOT statement MATCHES "a pset:Preset")
            continue()
        endif()
        string(REGEX MATCH "<[^>\n]*>" subject "${statement}")
        if(NOT statement MATCHES "rdfs:label \"([^\"]+)\"")
            list(APPEND problems "${ttl_name}: preset ${subject} has no name")
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " listed)
    message(FATAL_ERROR "LV2 bundle ${BUNDLE}:\n  ${listed}")
endif()
message(STATUS "LV2 bundle ${BUNDLE}: metadata checks passed")

# Checks that a built program or plug-in holds no code of a kind it must not have.
#   cmake -DNM=<nm> -DPROGRAM=<file> -DFORBID=<kind> [-DSOURCES=<dir>] -P scripts/check-symbols.cmake
# Kinds:
#   gui          classes of JUCE's GUI modules (juce_gui_basics, juce_gui_extra and juce_graphics
#                beneath them): the core's test program builds and runs without them;
#   modal-loops  JUCE's modal loops (JUCE_MODAL_LOOPS_PERMITTED): test programs only, never a
#                shipped plug-in;
#   exports      anything of JUCE's or ours that a host could bind another plug-in's calls to: a
#                bundle's dynamic symbol table may hold its format's entry points and the C++
#                standard library's weak symbols, but no symbol that names juce:: or one of the
#                top-level names (namespaces, classes) declared in the sources under SOURCES.
# Fails, naming what it found, when the file defines a symbol of a forbidden name.

cmake_policy(VERSION 3.25)

if(FORBID STREQUAL "exports")
    if(NOT NM OR NOT EXISTS "${PROGRAM}" OR NOT IS_DIRECTORY "${SOURCES}")
        message(FATAL_ERROR "No nm ('${NM}'), no built file '${PROGRAM}' or no sources '${SOURCES}'.")
    endif()
    file(GLOB_RECURSE headers "${SOURCES}/*.h" "${SOURCES}/*.cpp")
    set(ours "")
    foreach(header IN LISTS headers)
        file(STRINGS "${header}" declarations REGEX "^(class|struct|namespace|enum|union) ")
        foreach(line IN LISTS declarations)
            string(REGEX REPLACE "^(class|struct|namespace|union|enum( class| struct)?) +([A-Za-z_][A-Za-z0-9_]*).*" "\\3"
                   name "${line}")
            list(APPEND ours "${name}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES ours)
    list(LENGTH ours count)
    if(count LESS 50)
        message(FATAL_ERROR "Only ${count} top-level names found under ${SOURCES}; the check cannot see anything.")
    endif()

    execute_process(COMMAND "${NM}" -D -C --defined-only --format=posix "${PROGRAM}"
                    OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${PROGRAM}: ${errors}")
    endif()
    # One symbol per line; list separators in the names would split them.
    string(REPLACE ";" "," table "${table}")
    string(REPLACE "\n" ";" lines "${table}")
    set(problems "")
    foreach(line IN LISTS lines)
        if(line STREQUAL "")
            continue()
        endif()
        # posix format: "name type value size"; the name holds spaces, the three fields do not.
        string(REGEX REPLACE " [A-Za-z] [0-9a-fA-F]*( [0-9a-fA-F]+)?$" "" symbol "${line}")
        set(bad FALSE)
        if(symbol MATCHES "juce::")
            set(bad TRUE)
        else()
            string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${symbol}")
            foreach(word IN LISTS words)
                if(word IN_LIST ours)
                    set(bad TRUE)
                    break()
                endif()
            endforeach()
        endif()
        if(bad)
            string(SUBSTRING "${symbol}" 0 160 shown)
            list(APPEND problems "${shown}")
        endif()
    endforeach()
    if(problems)
        list(LENGTH problems count)
        list(SUBLIST problems 0 20 some)
        list(JOIN some "\n  " shown)
        message(FATAL_ERROR "${PROGRAM} exports ${count} symbols of JUCE's or ours, among them:\n  ${shown}")
    endif()
    return()
endif()

if(FORBID STREQUAL "gui")
    set(names juce::Component:: juce::LookAndFeel juce::Desktop:: juce::ComponentPeer:: juce::Graphics::
              juce::Typeface:: juce::TopLevelWindow:: juce::CodeEditorComponent:: juce::SystemTrayIconComponent::)
elseif(FORBID STREQUAL "modal-loops")
    set(names juce::MessageManager::runDispatchLoopUntil juce::Component::runModalLoop
              juce::ModalComponentManager::runEventLoopForCurrentComponent)
else()
    message(FATAL_ERROR "Usage: cmake -DNM=<nm> -DPROGRAM=<file> -DFORBID=gui|modal-loops|exports -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()
if(NOT NM OR NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "No nm ('${NM}') or no built file '${PROGRAM}'.")
endif()

execute_process(COMMAND "${NM}" -C --defined-only "${PROGRAM}"
                OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${PROGRAM}: ${errors}")
endif()

# Without symbols (a stripped file) the check would pass for nothing.
string(FIND "${symbols}" "juce::String::" found)
if(found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} lists no symbols of juce::String; the check cannot see anything.")
endif()

set(problems "")
foreach(name IN LISTS names)
    string(FIND "${symbols}" "${name}" found)
    if(NOT found EQUAL -1)
        list(APPEND problems "${name}")
    endif()
endforeach()

if(problems)
    list(JOIN problems ", " list)
    message(FATAL_ERROR "${PROGRAM} holds ${FORBID} code: ${list}")
endif()

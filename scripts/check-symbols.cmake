# Checks that a built program or plug-in holds no code of a kind it must not have.
#   cmake -DNM=<nm> -DPROGRAM=<file> -DFORBID=<kind> -P scripts/check-symbols.cmake
# Kinds:
#   gui          classes of JUCE's GUI modules (juce_gui_basics, juce_gui_extra and juce_graphics
#                beneath them): the core's test program builds and runs without them;
#   modal-loops  JUCE's modal loops (JUCE_MODAL_LOOPS_PERMITTED): test programs only, never a
#                shipped plug-in.
# Fails, naming what it found, when the file defines a symbol of a forbidden name.

if(FORBID STREQUAL "gui")
    set(names juce::Component:: juce::LookAndFeel juce::Desktop:: juce::ComponentPeer:: juce::Graphics::
              juce::Typeface:: juce::TopLevelWindow:: juce::CodeEditorComponent:: juce::SystemTrayIconComponent::)
elseif(FORBID STREQUAL "modal-loops")
    set(names juce::MessageManager::runDispatchLoopUntil juce::Component::runModalLoop
              juce::ModalComponentManager::runEventLoopForCurrentComponent)
else()
    message(FATAL_ERROR "Usage: cmake -DNM=<nm> -DPROGRAM=<file> -DFORBID=gui|modal-loops -P ${CMAKE_SCRIPT_MODE_FILE}")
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

# orvane_readme_table(TOOL SOURCE TEST): a tool that prints one of the README's tables from the
# program (ReadmeTable.h), and the test TEST that checks the README's copy against it.
include_guard(GLOBAL)

function(orvane_readme_table tool source test)
    add_executable(${tool} ${source})
    target_link_libraries(${tool} PRIVATE qvp_shell)
    target_link_options(${tool} PRIVATE -municode -Wl,--allow-multiple-definition)
    set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANE_TEST_DIR})
    add_dependencies(${tool} QVP)
    add_test(NAME ${test}
        COMMAND ${tool} $<TARGET_FILE:QVP> --check ${CMAKE_SOURCE_DIR}/README.md
        WORKING_DIRECTORY ${ORVANE_TEST_DIR})
endfunction()

# The toolkit's own Office 2007 look, drawn at build time by toolkit/common/MakeOffice2007Images.py:
# the style text and every image the Office 2007 painters ask for, as a resource script a test
# host links (the player links none). Regenerated when the script changes.
set(ORVANE_OFFICE2007_SCRIPT ${CMAKE_SOURCE_DIR}/toolkit/common/MakeOffice2007Images.py)

# orvane_link_office2007_images(target): the target carries the image set in its resources.
function(orvane_link_office2007_images target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/office2007_images)
    set(rc ${dir}/office2007_images.rc)
    # One drawing rule per folder, however many of its targets link the set.
    get_directory_property(drawn ORVANE_OFFICE2007_IMAGES_DRAWN)
    if(NOT drawn)
        add_custom_command(OUTPUT ${rc}
            COMMAND python3 ${ORVANE_OFFICE2007_SCRIPT} ${dir}
            DEPENDS ${ORVANE_OFFICE2007_SCRIPT}
            COMMENT "Drawing the Office 2007 images")
        set_directory_properties(PROPERTIES ORVANE_OFFICE2007_IMAGES_DRAWN 1)
    endif()
    target_sources(${target} PRIVATE ${rc})
endfunction()

# orvane_add_office2007_probe(target): a resource-only DLL of the probe set (flat colours per
# state and nine-grid region, tests/toolkit/themes/Office2007Probe.h) in the test folder.
function(orvane_add_office2007_probe target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/office2007_probe)
    set(rc ${dir}/office2007_probe.rc)
    add_custom_command(OUTPUT ${rc}
        COMMAND python3 ${ORVANE_OFFICE2007_SCRIPT} --probe ${dir}
        DEPENDS ${ORVANE_OFFICE2007_SCRIPT}
        COMMENT "Drawing the Office 2007 probe images")
    add_library(${target} MODULE ${rc})
    # No code and no entry point: the loader maps it and runs nothing.
    set_target_properties(${target} PROPERTIES PREFIX "" LINKER_LANGUAGE C
                          LIBRARY_OUTPUT_DIRECTORY ${ORVANE_TEST_DIR})
    target_link_options(${target} PRIVATE -nostdlib -Wl,-e,0)
endfunction()

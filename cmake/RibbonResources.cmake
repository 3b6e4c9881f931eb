# The ribbon's customise menus and command texts (toolkit/ribbon/bar/RibbonResources.rc), which the
# library cannot carry itself: a program that shows a ribbon links them into its resources.

# orvane_link_ribbon_resources(target): the target carries the ribbon's menus and strings.
function(orvane_link_ribbon_resources target)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/toolkit/ribbon/bar/RibbonResources.rc)
    # ---- R8: the pins of the application menu (bitmap 9619), drawn by
    # toolkit/ribbon/bar/MakeRibbonPins.py into a folder the resource compiler searches.
    set(pins ${CMAKE_CURRENT_BINARY_DIR}/ribbon_pins)
    get_directory_property(drawn ORVANE_RIBBON_PINS_DRAWN)
    if(NOT drawn)
        add_custom_command(OUTPUT ${pins}/ribbon_pins.bmp
            COMMAND python3 ${CMAKE_SOURCE_DIR}/toolkit/ribbon/bar/MakeRibbonPins.py ${pins}
            DEPENDS ${CMAKE_SOURCE_DIR}/toolkit/ribbon/bar/MakeRibbonPins.py
            COMMENT "Drawing the ribbon pins")
        set_directory_properties(PROPERTIES ORVANE_RIBBON_PINS_DRAWN 1)
    endif()
    target_sources(${target} PRIVATE ${pins}/ribbon_pins.bmp)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/toolkit/ribbon/bar/RibbonResources.rc
        PROPERTIES OBJECT_DEPENDS ${pins}/ribbon_pins.bmp)
    target_include_directories(${target} PRIVATE ${pins})
    # ---- end of application menu images
endfunction()

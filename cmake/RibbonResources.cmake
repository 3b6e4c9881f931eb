# The ribbon's customise menus and command texts (toolkit/ribbon/RibbonResources.rc), which the
# library cannot carry itself: a program that shows a ribbon links them into its resources.

# orvane_link_ribbon_resources(target): the target carries the ribbon's menus and strings.
function(orvane_link_ribbon_resources target)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/toolkit/ribbon/RibbonResources.rc)
endfunction()

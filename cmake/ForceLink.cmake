# orvane_force_link(library symbol): every program that links the static library also links
# the object that defines the symbol, though nothing names it. For an object whose static
# initialisation installs what the library provides to a library below it (a seam's
# implementation): without the symbol named, the linker would leave the object out.
function(orvane_force_link library symbol)
    # 32-bit Windows names carry a leading underscore.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(symbol _${symbol})
    endif()
    target_link_options(${library} INTERFACE "LINKER:--undefined=${symbol}")
endfunction()

# Sourced by the markup benchmark and fuzz blocks: the markup engine's window-free sources, the
# ones that build natively with the host compiler: every file of the core's folders. The GDI
# and GDI+ devices (devices/) and the context, entry points and tooltip (host/) need the window
# system and stay out; native/ answers in their place what the core asks of them.
markup_core_folders=(object builder elements controls shapes text drawing)
markup_portable_sources() {
    local root=$1 d
    for d in "${markup_core_folders[@]}" native; do
        printf '%s\n' "$root"/toolkit/markup/"$d"/*.cpp
    done
}

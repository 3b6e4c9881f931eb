# Sourced by the markup benchmark and fuzz blocks: the markup engine's window-free sources, the
# ones that build natively with the host compiler. The context, the GDI device, the entry points
# and the markup tooltip need the window system and stay out.
markup_portable_sources() {
    local root=$1 f
    for f in "$root"/toolkit/markup/*.cpp; do
        case "$(basename "$f" .cpp)" in
        CUTKMarkupToolTip | CUTKMarkupContext | CUTKMarkupContextInput | CUTKMarkupFont | \
            CUTKMarkupDeviceContext | Markup) ;;
        # Controls: the scroll bar's modal press loop and its drawing with the visual styles.
        CUTKMarkupScrollBarTrack | CUTKMarkupScrollBarRender) ;;
        # the GDI and GDI+ devices' drawing
        CUTKMarkupDeviceContextFill | CUTKMarkupGdiPlusDeviceContext | CUTKMarkupGdiPlusLoader) ;;
        *) printf '%s\n' "$f" ;;
        esac
    done
}

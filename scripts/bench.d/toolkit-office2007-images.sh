# UI toolkit: up to 50 images of the Office 2007 image set drawn on their first request (found,
# decoded, cached) against drawn again from the cache (us per image, ratio).
if [ -f "$bin/toolkit_office2007_image_bench.exe" ]; then
    (cd "$bin" && wine toolkit_office2007_image_bench.exe)
fi

// The panel-document benchmark, natively (scripts/bench.d/toolkit-markup.sh builds it).
#include "tests/toolkit/markup/MarkupPanelBench.h"

#include <cstdio>

// Runs the shared panel document for 200 timed rounds and prints its element count and the mean
// time per call.
int main()
{
    int elements = 0;
    const double us = markupbench::PanelDocumentMicroseconds(200, &elements);
    std::printf("markup panel document (native): %d elements, parse + measure + arrange "
                "%.1f us per call\n",
                elements, us);
    return 0;
}

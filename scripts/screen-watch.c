/* Reads the picture numbers the X server shows, from outside Wine: every INTERVAL_US it takes
 * the strip of BLOCKS blocks of BLOCK_WIDTH pixels whose top left corner stands at X,Y on the
 * root window (through shared memory) and decodes the number in it: a block's upper half white
 * for a set bit (lowest bit left) and its lower half the opposite. A strip whose halves do not
 * differ in every block (no picture, or a picture torn between two) reads -1. Each look goes to
 * standard output as "milliseconds number wait", on the monotonic clock, until SIGTERM or
 * SIGINT: when the X server answered, what it showed, and how long it took to answer (the
 * strip was read somewhere in that time; a server held up answers late).
 *   screen-watch X Y [BLOCKS [BLOCK_WIDTH [HEIGHT [INTERVAL_US]]]]
 * Built and run by scripts/bench.d/frames-drawn.sh; scripts/frames-seen.py reads its output. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static volatile sig_atomic_t stopping;

static void on_signal(int sig)
{
    (void)sig;
    stopping = 1;
}

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static int light(XImage *image, int x, int y)
{
    const unsigned long p = XGetPixel(image, x, y);
    const unsigned long sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum > 3 * 128;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "screen-watch X Y [BLOCKS [BLOCK_WIDTH [HEIGHT [INTERVAL_US]]]]\n");
        return 2;
    }
    const int x = atoi(argv[1]);
    const int y = atoi(argv[2]);
    const int blocks = argc > 3 ? atoi(argv[3]) : 10;
    const int block_width = argc > 4 ? atoi(argv[4]) : 32;
    const int height = argc > 5 ? atoi(argv[5]) : 40;
    const long interval_us = argc > 6 ? atol(argv[6]) : 2000;
    if (blocks < 1 || blocks > 30 || block_width < 2 || height < 4 || interval_us < 100) {
        fprintf(stderr, "screen-watch: bad strip or interval\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "screen-watch: no X display\n");
        return 1;
    }
    if (!XShmQueryExtension(display)) {
        fprintf(stderr, "screen-watch: the X server has no shared memory images\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = blocks * block_width;
    XShmSegmentInfo segment = {0};
    XImage *image = XShmCreateImage(display, DefaultVisual(display, screen),
                                    (unsigned)DefaultDepth(display, screen), ZPixmap, NULL,
                                    &segment, (unsigned)width, (unsigned)height);
    if (image == NULL) {
        fprintf(stderr, "screen-watch: no image\n");
        return 1;
    }
    segment.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        fprintf(stderr, "screen-watch: shmget failed\n");
        return 1;
    }
    segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    /* Gone once both sides have let go, however the watch ends. */
    shmctl(segment.shmid, IPC_RMID, NULL);
    signal(SIGTERM, on_signal);
    signal(SIGINT, on_signal);
    setvbuf(stdout, NULL, _IOFBF, 1 << 20);

    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!stopping) {
        const double asked = now_ms();
        if (!XShmGetImage(display, RootWindow(display, screen), image, x, y, AllPlanes)) {
            fprintf(stderr, "screen-watch: the strip lies outside the screen\n");
            break;
        }
        const double at = now_ms();
        int number = 0;
        for (int bit = 0; bit < blocks && number >= 0; ++bit) {
            const int cx = bit * block_width + block_width / 2;
            const int upper = light(image, cx, height / 4);
            const int lower = light(image, cx, height * 3 / 4);
            number = upper == lower ? -1 : number | (upper << bit);
        }
        printf("%.3f %d %.3f\n", at, number, at - asked);
        next.tv_nsec += interval_us * 1000;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        /* A watch that fell behind looks again at once rather than catching up in a burst. */
        struct timespec current;
        clock_gettime(CLOCK_MONOTONIC, &current);
        if (current.tv_sec > next.tv_sec ||
            (current.tv_sec == next.tv_sec && current.tv_nsec > next.tv_nsec)) {
            next = current;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL) == EINTR &&
               !stopping) {
        }
    }
    fflush(stdout);
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    return 0;
}

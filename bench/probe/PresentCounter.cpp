// Preloaded into a game under measurement (LD_PRELOAD), it counts the frames the game hands to
// the display, for SDL 2 and SDL 1.2 programs alike, so two games are measured the same way.
// The count and the time of the first frame live in a small file named by
// BENCH_PRESENT_FILE, shared with the measuring script:
//   bytes 0..7   frames presented so far (uint64)
//   bytes 8..15  CLOCK_MONOTONIC nanoseconds of the first frame (uint64, 0 before it)

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

struct Shared {
    std::atomic<std::uint64_t> frames;
    std::atomic<std::uint64_t> firstFrameNs;
};

Shared* Counter() {
    static Shared* shared = []() -> Shared* {
        const char* path = std::getenv("BENCH_PRESENT_FILE");
        if (!path) return nullptr;
        int fd = open(path, O_RDWR | O_CREAT, 0600);
        if (fd < 0) return nullptr;
        if (ftruncate(fd, sizeof(Shared)) != 0) {
            close(fd);
            return nullptr;
        }
        void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return memory == MAP_FAILED ? nullptr : static_cast<Shared*>(memory);
    }();
    return shared;
}

// One frame may call a second present function inside SDL (SDL_Flip calls SDL_UpdateRect, which
// calls SDL_UpdateRects): only the outermost call counts.
thread_local int depth = 0;

struct Present {
    Present() {
        if (depth++ == 0) CountFrame();
    }
    ~Present() { --depth; }
    static void CountFrame();
};

void Present::CountFrame() {
    Shared* shared = Counter();
    if (!shared) return;
    if (shared->frames.fetch_add(1) == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        shared->firstFrameNs =
            static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    }
}

constexpr const char* kSdl2 = "libSDL2-2.0.so.0";
constexpr const char* kSdl1 = "libSDL-1.2.so.0";

// The real function: next in the search order, or in the library itself when a plug-in loaded
// it privately (a scripting language's extension modules do).
template <class Function> Function Next(const char* name, const char* library) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found)
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) found = dlsym(handle, name);
    return reinterpret_cast<Function>(found);
}

} // namespace

// The signatures only need to pass the arguments on; pointers stand in for SDL's types.
extern "C" {

// SDL 2
void SDL_RenderPresent(void* renderer) {
    static auto next = Next<void (*)(void*)>("SDL_RenderPresent", kSdl2);
    Present present;
    next(renderer);
}
int SDL_UpdateWindowSurface(void* window) {
    static auto next = Next<int (*)(void*)>("SDL_UpdateWindowSurface", kSdl2);
    Present present;
    return next(window);
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static auto next = Next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects", kSdl2);
    Present present;
    return next(window, rects, count);
}
void SDL_GL_SwapWindow(void* window) {
    static auto next = Next<void (*)(void*)>("SDL_GL_SwapWindow", kSdl2);
    Present present;
    next(window);
}

// SDL 1.2
void SDL_UpdateRects(void* screen, int count, void* rects) {
    static auto next = Next<void (*)(void*, int, void*)>("SDL_UpdateRects", kSdl1);
    Present present;
    next(screen, count, rects);
}
void SDL_UpdateRect(void* screen, std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
    static auto next = Next<void (*)(void*, std::int32_t, std::int32_t, std::uint32_t, std::uint32_t)>(
        "SDL_UpdateRect", kSdl1);
    Present present;
    next(screen, x, y, w, h);
}
int SDL_Flip(void* screen) {
    static auto next = Next<int (*)(void*)>("SDL_Flip", kSdl1);
    Present present;
    return next(screen);
}
}

// The OS window's pixels on Wayland, where SDL gives no window surface:
// shared-memory buffers attached to the OS window's own surface, as the
// window surface is on X11. A buffer is the compositor's from its attach to
// its release, so there are up to three; each is brought up to date with
// the rows it lacks before it is sent, and only the rows that changed are
// damaged. No renderer is involved: copying rows is all it costs.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

wl_shm* shm = nullptr;

struct Buffer {
    wl_buffer* buffer = nullptr;
    uint32_t* pixels = nullptr;
    size_t bytes = 0;
    bool busy = false;  // attached and not yet released
    // The rows it lacks of the latest picture; none when first > last.
    int staleFirst = INT32_MAX, staleLast = -1;
};
std::array<Buffer, 3> buffers;
int bufferWidth = 0, bufferHeight = 0;

void bufferReleased(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
constexpr wl_buffer_listener bufferListener{bufferReleased};

void destroyBuffer(Buffer& b) {
    // A buffer the compositor still holds may go: its memory is never
    // written again.
    if (b.buffer) wl_buffer_destroy(b.buffer);
    if (b.pixels) munmap(b.pixels, b.bytes);
    b = Buffer{};
}

bool makeBuffer(Buffer& b, int width, int height) {
    const size_t stride = size_t(width) * 4;
    const size_t bytes = stride * size_t(height);
    const int fd = memfd_create("orvex-window", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0) memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
    close(fd);
    b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, int32_t(stride), WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    b.pixels = static_cast<uint32_t*>(memory);
    b.bytes = bytes;
    if (!b.buffer) {
        destroyBuffer(b);
        return false;
    }
    wl_buffer_add_listener(b.buffer, &bufferListener, &b);
    b.staleFirst = 0;
    b.staleLast = height - 1;
    return true;
}

// A buffer that is not the compositor's, made if none is and there is room.
Buffer* freeBuffer(int width, int height) {
    if (width != bufferWidth || height != bufferHeight) {
        releaseWaylandBuffers();
        bufferWidth = width;
        bufferHeight = height;
    }
    for (Buffer& b : buffers)
        if (b.buffer && !b.busy) return &b;
    for (Buffer& b : buffers)
        if (!b.buffer) return makeBuffer(b, width, height) ? &b : nullptr;
    return nullptr;
}

void shmFormat(void*, wl_shm*, uint32_t) {}
constexpr wl_shm_listener shmListener{shmFormat};

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (!shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void globalRemoved(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemoved};

}  // namespace

bool startWaylandBuffers() {
    if (shm) return true;
    // The compositor's globals are read on a queue of their own, leaving
    // the events SDL waits for on its queue alone.
    wl_event_queue* queue = wl_display_create_queue(state.wayland.display);
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(state.wayland.display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue);
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip_queue(state.wayland.display, queue);
    if (shm) {
        wl_shm_add_listener(shm, &shmListener, nullptr);
        wl_display_roundtrip_queue(state.wayland.display, queue);  // its formats
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shm), nullptr);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(display);
    wl_event_queue_destroy(queue);
    return shm != nullptr;
}

WaylandSend sendWaylandRows(const uint32_t* picture, int width, int height, int first, int count) {
    Buffer* b = freeBuffer(width, height);
    if (!b) return buffers.back().buffer ? WaylandSend::allBusy : WaylandSend::failed;
    const int last = first + count - 1;
    for (Buffer& other : buffers) {
        if (!other.buffer) continue;
        other.staleFirst = std::min(other.staleFirst, first);
        other.staleLast = std::max(other.staleLast, last);
    }
    const bool whole = b->staleFirst == 0 && b->staleLast == height - 1;
    const size_t rowPixels = size_t(width);
    std::memcpy(b->pixels + size_t(b->staleFirst) * rowPixels, picture + size_t(b->staleFirst) * rowPixels,
                size_t(b->staleLast - b->staleFirst + 1) * rowPixels * 4);
    b->staleFirst = INT32_MAX;
    b->staleLast = -1;
    b->busy = true;
    wl_surface_attach(state.wayland.surface, b->buffer, 0, 0);
    if (whole || wl_proxy_get_version(reinterpret_cast<wl_proxy*>(state.wayland.surface)) < WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage(state.wayland.surface, 0, 0, INT32_MAX, INT32_MAX);
    else
        wl_surface_damage_buffer(state.wayland.surface, 0, first, width, count);
    wl_surface_commit(state.wayland.surface);
    wl_display_flush(state.wayland.display);
    return WaylandSend::sent;
}

void releaseWaylandBuffers() {
    for (Buffer& b : buffers) destroyBuffer(b);
    bufferWidth = bufferHeight = 0;
}

}  // namespace dos::host::sdl

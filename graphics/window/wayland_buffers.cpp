// The OS window's pixels on Wayland, where SDL gives no window surface:
// shared-memory buffers attached to the OS window's own surface, as the
// window surface is on X11. A buffer is the compositor's from its attach to
// its release, so there are up to three; the scaler brings each up to date
// with the rows it lacks, straight from the picture, before it is sent, and
// only the parts that changed are damaged (wayland_buffer_pool.cpp keeps the
// account). No renderer is involved and no copy made.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "graphics/window/sdl_host.h"
#include "graphics/window/wayland_buffer_pool.h"

namespace dos::host::sdl {

namespace {

wl_shm* shm = nullptr;

// Beside each of the pool's buffers, its Wayland buffer and its memory.
struct SharedBuffer {
    wl_buffer* buffer = nullptr;
    void* memory = nullptr;
    size_t bytes = 0;
};
BufferPool pool;
int taken = -1;  // the buffer being written, until it is sent
std::array<SharedBuffer, std::tuple_size_v<decltype(pool.buffers)>> shared;

void bufferReleased(void* data, wl_buffer*) { static_cast<PoolBuffer*>(data)->busy = false; }
constexpr wl_buffer_listener bufferListener{bufferReleased};

void destroyBuffer(size_t i) {
    // A buffer the compositor still holds may go: its memory is never
    // written again.
    SharedBuffer& b = shared[i];
    if (b.buffer) wl_buffer_destroy(b.buffer);
    if (b.memory) munmap(b.memory, b.bytes);
    b = SharedBuffer{};
    pool.buffers[i] = PoolBuffer{};
}

bool makeBuffer(size_t i, int width, int height) {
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
    wl_shm_pool* shmPool = wl_shm_create_pool(shm, fd, int32_t(bytes));
    close(fd);
    SharedBuffer& b = shared[i];
    b.buffer = wl_shm_pool_create_buffer(shmPool, 0, width, height, int32_t(stride), WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(shmPool);
    b.memory = memory;
    b.bytes = bytes;
    if (!b.buffer) {
        destroyBuffer(i);
        return false;
    }
    madeBuffer(pool, int(i), static_cast<uint32_t*>(memory));
    wl_buffer_add_listener(b.buffer, &bufferListener, &pool.buffers[i]);
    return true;
}

// A buffer that is not the compositor's, made if none is and there is
// room; -1 for none, -2 when one could not be made.
int freeBuffer(int width, int height) {
    if (width != pool.width || height != pool.height) {
        releaseWaylandBuffers();
        pool.width = width;
        pool.height = height;
    }
    const int i = pickBuffer(pool);
    if (i < 0 || pool.buffers[size_t(i)].pixels) return i;
    return makeBuffer(size_t(i), width, height) ? i : -2;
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

WaylandTarget takeWaylandBuffer(int width, int height, bool whole, int first, int last) {
    WaylandTarget target;
    const int i = freeBuffer(width, height);
    if (i == -1) target.result = WaylandSend::allBusy;
    if (i < 0) return target;
    target.result = WaylandSend::sent;
    target.pixels = pool.buffers[size_t(i)].pixels;
    target.fill = takeBuffer(pool, i, whole, first, last);
    taken = i;
    return target;
}

void sendWaylandBuffer(const std::vector<detail::PixelRect>& damage, bool wholeDamage) {
    if (taken < 0) return;
    wl_surface_attach(state.wayland.surface, shared[size_t(taken)].buffer, 0, 0);
    taken = -1;
    if (wholeDamage || wl_proxy_get_version(reinterpret_cast<wl_proxy*>(state.wayland.surface)) < WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage(state.wayland.surface, 0, 0, INT32_MAX, INT32_MAX);
    else
        for (const detail::PixelRect& r : damage)
            wl_surface_damage_buffer(state.wayland.surface, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    wl_surface_commit(state.wayland.surface);
    wl_display_flush(state.wayland.display);
}

void waylandPictureMoved() { allStale(pool); }

void releaseWaylandBuffers() {
    for (size_t i = 0; i < shared.size(); ++i) destroyBuffer(i);
    pool.width = pool.height = 0;
    taken = -1;
}

}  // namespace dos::host::sdl

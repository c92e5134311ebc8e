// A pointer per thread, kept in a slot of the system's own that is freed when the module
// is unloaded. A C++ thread_local in this module goes through the compiler's emulated TLS,
// which keeps two handles and a block of memory for good on every load of the library.
#pragma once

#include <windows.h>

template <typename T>
class ThreadSlot {
public:
    ThreadSlot() : slot(TlsAlloc()) {}
    ~ThreadSlot() {
        if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
    }
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    // Null until this thread sets it, and when no slot could be had.
    T* Get() const { return slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<T*>(TlsGetValue(slot)); }
    void Set(T* value) const {
        if (slot != TLS_OUT_OF_INDEXES) TlsSetValue(slot, const_cast<void*>(static_cast<const void*>(value)));
    }

    // Read and written like the plain pointer it stands for.
    operator T*() const { return Get(); }
    ThreadSlot& operator=(T* value) {
        Set(value);
        return *this;
    }

private:
    DWORD slot;
};

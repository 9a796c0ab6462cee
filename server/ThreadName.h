#pragma once
// Names the calling thread, so that an operator's top -H or a profiler tells the server's
// threads apart. Linux keeps at most 15 characters of it.

#include <pthread.h>

namespace server {

inline void NameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace server

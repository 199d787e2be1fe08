#pragma once

namespace kit {

// Sets up libcurl and the TLS library beneath it, once per process. Callers that hand transfers
// to a thread of their own call it first, on their own thread: the libraries' clean-up at exit
// then comes after that thread's owner is destroyed, never while the thread still uses them.
void initializeCurl();

}  // namespace kit

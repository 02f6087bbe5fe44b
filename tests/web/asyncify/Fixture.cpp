// The call graph's cases for the generated Asyncify list: each function's name says whether it can
// be on the stack when the program pauses (in fixture_wait).
#include <emscripten.h>

EM_ASYNC_JS(void, fixture_wait, (), { await null; });

namespace {

struct Guard {
    ~Guard();  // a destructor to run if a call in its scope throws: the call goes through invoke_*
};

Guard::~Guard() { EM_ASM({}); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void pauses_itself(int) { fixture_wait(); }

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void stays_quick(int n)
{
    EM_ASM({ Module.n = $0; }, n);
}

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) int stays_quick_too(int a, int b) { return a * b + 1; }

// Calls that may throw, through invoke_* with the callee as a constant.
EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void pauses_in_a_guarded_call(int n)
{
    Guard guard;
    pauses_itself(n);
}

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void stays_quick_in_a_guarded_call(int n)
{
    Guard guard;
    stays_quick(n);
}

// Through a pointer: any function of the table with the pointer's signature may be called.
EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void pauses_through_a_pointer(void (*f)(int), int n) { f(n); }

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) int stays_quick_through_a_pointer(int (*f)(int, int), int n)
{
    return f(n, n);
}

EMSCRIPTEN_KEEPALIVE __attribute__((noinline)) void pauses_through_a_guarded_pointer(void (*f)(int), int n)
{
    Guard guard;
    f(n);
}

}  // extern "C"

int main()
{
    volatile int n = 2;
    void (*const waits[])(int) = {pauses_itself, stays_quick};
    pauses_through_a_pointer(waits[n & 1], n);
    pauses_through_a_guarded_pointer(waits[n & 1], n);
    return stays_quick_through_a_pointer(stays_quick_too, n) + (pauses_in_a_guarded_call(n), 0) +
           (stays_quick_in_a_guarded_call(n), 0);
}

// A process whose main thread ends while another thread lives on, deaf to TERM: the process shows
// as a zombie with threads ("Zl") until it is killed.
#include <csignal>

#include <pthread.h>
#include <unistd.h>

namespace {

void* Wait(void*)
{
    for (;;)
        pause();
}

}  // namespace

int main()
{
    std::signal(SIGTERM, SIG_IGN);
    pthread_t thread;
    pthread_create(&thread, nullptr, Wait, nullptr);
    pthread_exit(nullptr);
}

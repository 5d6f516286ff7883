// carvelle-xls-reader: reads one .xls file with FreeXL and writes its cells to standard output
// as frames (XlsFrames.h). The program starts it for every .xls it reads, so that whatever a
// damaged file does to FreeXL happens here, under limits, far from the user's data.
//
// Before the file is opened the process closes every descriptor it was handed beyond the
// standard three, limits its memory, processor time, open files and file writes, and shuts
// itself off from the network and from starting programs.
#include "XlsCells.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void closeInheritedDescriptors()
{
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0)
        return;
    const long last = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (last > 0 ? last : 1024); ++fd)
        close(int(fd));
}

bool limit(int resource, rlim_t value)
{
    const rlimit l{value, value};
    return setrlimit(resource, &l) == 0;
}

bool limitResources()
{
    return limit(RLIMIT_AS, XlsFrames::kMemoryBytes) && limit(RLIMIT_CPU, XlsFrames::kCpuSeconds)
        && limit(RLIMIT_FSIZE, 0) && limit(RLIMIT_NOFILE, XlsFrames::kOpenFiles) && limit(RLIMIT_CORE, 0);
}

#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kArch = 0; // no filter where the calls are not known here
#endif

// A system-call filter: no sockets (so no network) and no starting of programs. Everything
// else FreeXL and the C library need (files, memory, character-set modules) stays allowed.
// Calls of another ABI (i386, x32) are refused altogether.
bool denyNetworkAndPrograms()
{
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    if (kArch == 0)
        return true;
    constexpr unsigned kDenied[] = {SYS_socket, SYS_socketpair, SYS_execve, SYS_execveat};
    constexpr std::uint32_t kOtherAbi = 0x40000000; // x32 call numbers
    sock_filter program[6 + 2 * std::size(kDenied) + 1];
    std::size_t n = 0;
    program[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    program[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0);
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
    program[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    program[n++] = BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, kOtherAbi, 0, 1);
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES);
    for (const unsigned call : kDenied) {
        program[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1);
        program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES);
    }
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_fprog filter{static_cast<unsigned short>(n), program};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

bool writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    closeInheritedDescriptors();
    XlsFrames::Request request;
    const char* path = nullptr;
    if (!XlsCells::parseArguments(argc, argv, request, &path)) {
        std::fputs("usage: carvelle-xls-reader [--first-sheet-only] [--max-rows=N] [--max-columns=N] "
                   "[--max-cells=N] [--max-sheets=N] -- FILE.xls\n", stderr);
        return 2;
    }
    // Without its limits the reader does not read.
    if (!limitResources() || !denyNetworkAndPrograms())
        return 3;
    XlsCells::read(path, request, writeAll);
    return 0;
}

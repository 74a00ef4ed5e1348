#pragma once

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace lwtest {

// Runs Body while this process may write files of at most Bytes bytes: a full
// disk that holds for root too. SIGXFSZ is ignored meanwhile, so a write past
// the limit fails with EFBIG instead of ending the process.
inline void With_File_Size_Limit(rlim_t Bytes, const std::function<void()> &Body)
{
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = Bytes;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::signal(SIGXFSZ, old_handler);
        FAIL() << "the file size limit cannot be set";
    }
    Body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
}

} // namespace lwtest

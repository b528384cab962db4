/*
 * Sets the folder's mode, forks, runs the callback in the child once root has dropped its ids, and
 * turns the child's exit status into the result.
 */
#include "support/OtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

bool asUserWhoCannotWrite(const std::string& folder, bool readable, const std::function<bool()>& code) {
    namespace fs = std::filesystem;
    const bool root = geteuid() == 0;
    fs::permissions(folder, fs::perms(root ? (readable ? 0755 : 0700) : (readable ? 0555 : 0)));
    pid_t pid = fork();
    if (pid == 0) {
        // The uid goes last, because without root's rights the groups and gid could no longer be
        // changed.
        if (root && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                     setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(2);
        _exit(code() ? 0 : 1);
    }
    int status = 0;
    bool ran = pid > 0 && waitpid(pid, &status, 0) == pid;
    fs::permissions(folder, fs::perms(0755));
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport

// Runs test code as a user who cannot write a folder. Root ignores permissions, so as root the code
// runs in a child process as the user nobody (uid and gid 65534) with the folder root's own;
// otherwise in a child process of this user with the folder's write permission taken away.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// True when the child ran `code` and it returned true. `readable`: the user may still list and
// open the folder's files; otherwise it can neither read nor enter it. The folder's permissions
// are 0755 again afterwards.
bool asUserWhoCannotWrite(const std::string& folder, bool readable, const std::function<bool()>& code);

}  // namespace testsupport

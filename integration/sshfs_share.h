// A share as an office reaches it: an SSH server on this machine's loopback address, made for
// the test with keys of its own, serving one folder, and any number of sshfs mounts of it, one
// per desktop, with sshfs's default options unless told otherwise. A mount can be dropped (the
// share goes away and leaves its empty mount point) and mounted again.
#pragma once

#include <string>
#include <vector>

namespace testing_share {

class SshfsShare {
public:
    // Serves `served` (made if missing). Check ready() before use: false where sshd, sshfs or
    // FUSE are not to be had, with why() saying which.
    explicit SshfsShare(const std::string& served);
    ~SshfsShare();
    SshfsShare(const SshfsShare&) = delete;
    SshfsShare& operator=(const SshfsShare&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    const std::string& served() const { return served_; }

    // A new mount of the served folder at `mount_point` (made if missing); `options` are extra
    // "-o" options of sshfs ("" for its defaults). False when it could not be mounted.
    bool mount(const std::string& mount_point, const std::string& options = "");
    // The share goes away from that mount: it is unmounted, leaving its empty mount point.
    void drop(const std::string& mount_point);
    // ... and comes back, with the options it had.
    bool mount_again(const std::string& mount_point);

private:
    struct Mount {
        std::string point;
        std::string options;
        bool mounted = false;
    };
    Mount* find(const std::string& mount_point);

    std::string served_;
    std::string keys_;  // the server's and the user's keys, sshd's settings and log
    int port_ = 0;
    bool ready_ = false;
    std::string why_;
    std::vector<Mount> mounts_;
};

}  // namespace testing_share

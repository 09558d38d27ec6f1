/*
 * Starts a private sshd on the loopback address with freshly made keys, serving one folder, and
 * mounts that folder through sshfs at any number of points. The constructor does every setup step
 * in order and stops at the first that fails, leaving ready_ false and usually why_ set. mount
 * records each point in mounts_, and mount_again builds the sshfs command from the shared port_
 * and keys_. drop unmounts but keeps the record, so a later mount_again reuses its options. The
 * destructor unmounts what is still mounted, stops sshd through its pid file and deletes keys_.
 */
#include "sshfs_share.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testing_share {

namespace fs = std::filesystem;

namespace {

// Output is discarded; true only when the command exits with status zero.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A port on the loopback address that nothing listens on this moment.
int free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port zero lets the kernel pick an unused port, which getsockname then reports; 0
    // is returned when either call fails.
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

bool listening(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connect means nothing listens there yet.
    const bool up = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return up;
}

std::string user_name() {
    const passwd* entry = ::getpwuid(::geteuid());
    // With no password entry for the effective user, "root" is used.
    return entry != nullptr ? entry->pw_name : "root";
}

}  // namespace

SshfsShare::SshfsShare(const std::string& served) : served_(served) {
    for (const char* tool : {"/usr/sbin/sshd", "/usr/bin/sshfs", "/usr/bin/ssh-keygen"})
        if (::access(tool, X_OK) != 0) {
            why_ = std::string(tool) + " is not installed";
            return;
        }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        why_ = "/dev/fuse cannot be used";
        return;
    }
    char pattern[] = "/tmp/kez-sshd-XXXXXX";
    // Returns with why_ still empty, since no directory was made.
    if (::mkdtemp(pattern) == nullptr) return;
    keys_ = pattern;
    fs::create_directories(served_);
    if (!run("ssh-keygen -q -t ed25519 -N '' -f " + keys_ + "/host_key") ||
        !run("ssh-keygen -q -t ed25519 -N '' -f " + keys_ + "/user_key")) {
        why_ = "ssh-keygen failed";
        return;
    }
    // The user's own public key is the only one authorized.
    fs::copy_file(keys_ + "/user_key.pub", keys_ + "/authorized_keys");
    port_ = free_port();
    std::ofstream(keys_ + "/sshd_config")
        << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << keys_
        << "/host_key\nAuthorizedKeysFile " << keys_ << "/authorized_keys\nPidFile " << keys_
        << "/sshd.pid\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
           "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
           "Subsystem sftp internal-sftp\n";
    fs::create_directories("/run/sshd");  // sshd's privilege separation wants it
    if (!run("/usr/sbin/sshd -f " + keys_ + "/sshd_config -E " + keys_ + "/sshd.log")) {
        why_ = "sshd did not start (see " + keys_ + "/sshd.log)";
        return;
    }
    // Up to 100 tries 20 ms apart, about two seconds, before sshd counts as not listening.
    for (int wait = 0; wait < 100 && !listening(port_); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready_ = listening(port_);
    if (!ready_) why_ = "sshd does not listen on port " + std::to_string(port_);
}

SshfsShare::~SshfsShare() {
    for (Mount& m : mounts_)
        if (m.mounted) run("fusermount3 -uz " + m.point);
    std::ifstream pid_file(keys_ + "/sshd.pid");
    pid_t sshd = 0;
    // sshd writes this file itself, as PidFile in its config tells it.
    if (pid_file >> sshd && sshd > 0) ::kill(sshd, SIGTERM);
    std::error_code ignored;
    if (!keys_.empty()) fs::remove_all(keys_, ignored);
}

SshfsShare::Mount* SshfsShare::find(const std::string& mount_point) {
    for (Mount& m : mounts_)
        if (m.point == mount_point) return &m;
    return nullptr;
}

bool SshfsShare::mount(const std::string& mount_point, const std::string& options) {
    if (!ready_) return false;
    // A point already known keeps the options it was first given.
    if (find(mount_point) == nullptr) mounts_.push_back({mount_point, options, false});
    return mount_again(mount_point);
}

void SshfsShare::drop(const std::string& mount_point) {
    Mount* m = find(mount_point);
    if (m == nullptr || !m->mounted) return;
    // The record stays in mounts_, so mount_again can bring the share back.
    run("fusermount3 -uz " + mount_point);
    m->mounted = false;
}

bool SshfsShare::mount_again(const std::string& mount_point) {
    Mount* m = find(mount_point);
    if (m == nullptr) return false;
    fs::create_directories(mount_point);
    std::string command = "sshfs " + user_name() + "@127.0.0.1:" + served_ + " " + mount_point +
                          " -p " + std::to_string(port_) + " -o IdentityFile=" + keys_ +
                          "/user_key -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null "
                          "-o BatchMode=yes";
    if (!m->options.empty()) command += " -o " + m->options;
    m->mounted = run(command);
    return m->mounted;
}

}  // namespace testing_share

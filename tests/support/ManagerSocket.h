#pragma once

#include <QByteArray>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace trelvan::test {

// The service manager's end of its notify socket, bound to `name` (a path,
// or "@..." in the abstract namespace); reads what the program sent.
class ManagerSocket {
public:
    explicit ManagerSocket(const QByteArray& name) {
        descriptor_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (address.sun_path[0] == '@')
            address.sun_path[0] = '\0';
        bound_ = ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address),
                        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()))) == 0;
    }
    ~ManagerSocket() { ::close(descriptor_); }
    ManagerSocket(const ManagerSocket&) = delete;
    ManagerSocket& operator=(const ManagerSocket&) = delete;

    bool bound() const { return bound_; }
    // The next message, empty when none waits.
    std::string take() {
        char buffer[256];
        const ssize_t size = ::recv(descriptor_, buffer, sizeof buffer, 0);
        return size > 0 ? std::string(buffer, size_t(size)) : std::string();
    }

private:
    int descriptor_ = -1;
    bool bound_ = false;
};

} // namespace trelvan::test

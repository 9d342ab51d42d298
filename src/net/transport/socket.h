// The base of every TCP link of the client: a socket handle that is closed through one virtual
// path, so that each kind of connection can reset itself when its socket goes away.
#pragma once

#include "platform/socket.h"

class CSocket {
public:
    CSocket() = default;
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    // Closes an open socket; only this class's OnClosed runs, the derived parts being gone.
    virtual ~CSocket();

    // Called after the socket was closed: the handle is marked closed.
    virtual void OnClosed() { handle_ = platform::kNoSocket; }
    // Closes the socket when it is open, then OnClosed.
    virtual void Close();

    bool IsOpen() const { return handle_ != platform::kNoSocket; }
    platform::SocketHandle Handle() const { return handle_; }

protected:
    platform::SocketHandle handle_ = platform::kNoSocket;
};

// The common base of the packet connections and of the GM chat link.
class CBufferedSocket : public CSocket {};

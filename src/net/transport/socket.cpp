/*
 * Closes an open handle before OnClosed runs; OnClosed runs even without one.
 */
#include "net/transport/socket.h"

CSocket::~CSocket() {
    if (IsOpen())
        platform::CloseSocket(handle_);
    CSocket::OnClosed();
}

void CSocket::Close() {
    if (IsOpen())
        platform::CloseSocket(handle_);
    OnClosed();
}

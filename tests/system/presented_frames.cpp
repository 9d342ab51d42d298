#include "tests/system/presented_frames.h"

#include <atomic>

// The extension's requests are sent as Xlib sends its own: its request macros and the
// extension's wire structures (there is no client library for it on the build machines).
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>
#include <X11/extensions/damagewire.h>

namespace systemtest {

namespace {

std::atomic<long> g_drawings{0};

// Each report ends with a rectangle that has no "more" flag: one drawing.
Bool CountDamage(Display*, XEvent*, xEvent* wire) {
    const auto* notify = reinterpret_cast<const xDamageNotifyEvent*>(wire);
    if (!(notify->level & DamageNotifyMore))
        ++g_drawings;
    return False;
}

// The request macros name the connection `dpy`.
bool QueryVersion(Display* dpy, int major) {
    LockDisplay(dpy);
    xDamageQueryVersionReq* req;
    GetReq(DamageQueryVersion, req);
    req->reqType = static_cast<CARD8>(major);
    req->damageReqType = X_DamageQueryVersion;
    req->majorVersion = DAMAGE_MAJOR;
    req->minorVersion = DAMAGE_MINOR;
    xDamageQueryVersionReply reply;
    const Status ok = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue);
    UnlockDisplay(dpy);
    SyncHandle();
    return ok != 0;
}

void CreateDamage(Display* dpy, int major, Window window) {
    const XID damage = XAllocID(dpy);
    LockDisplay(dpy);
    xDamageCreateReq* req;
    GetReq(DamageCreate, req);
    req->reqType = static_cast<CARD8>(major);
    req->damageReqType = X_DamageCreate;
    req->damage = static_cast<CARD32>(damage);
    req->drawable = static_cast<CARD32>(window);
    req->level = XDamageReportRawRectangles;
    UnlockDisplay(dpy);
    SyncHandle();
}

}  // namespace

PresentedFrames::~PresentedFrames() {
    if (display_)
        XCloseDisplay(display_);
}

bool PresentedFrames::Watch(Window window, std::string& error) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        error = "no X display";
        return false;
    }
    int major = 0, event = 0, failure = 0;
    if (!XQueryExtension(display_, DAMAGE_NAME, &major, &event, &failure) ||
        !QueryVersion(display_, major)) {
        error = "the X server has no DAMAGE extension";
        return false;
    }
    XESetWireToEvent(display_, event + XDamageNotify, CountDamage);
    CreateDamage(display_, major, window);
    XSync(display_, False);
    g_drawings = 0;
    return true;
}

long PresentedFrames::Count() {
    if (!display_)
        return 0;
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent discarded;
        XNextEvent(display_, &discarded);
    }
    return g_drawings;
}

}  // namespace systemtest

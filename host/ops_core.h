// Host operations of the runtime and network: memory buffers, sockets, the message codec,
// clocks, log and localisation, the busy indicator and loading view, reconnect data, layers.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "host/message.h"
#include "host/op.h"

namespace qm {

// An address in host memory (a buffer from CQMMemAlloc).
using HostAddr = std::uint8_t*;

struct Point {
  double x = 0;
  double y = 0;
};

struct PickInfo {
  int fd = 0;  // socket id the message is for (0: none)
  int id = 0;  // message id (0: none)
  // Length of the first whole message; 0 while it is incomplete; negative when the bytes can
  // start no message (the stream is broken).
  int length = 0;
  // While it is incomplete: the bytes the first message needs in all, once its length field is
  // there (0 until then).
  int needed = 0;
};

struct ReconnectData {
  std::string servername, name, psw, ip;
  int port = 0;
  std::int64_t userid = -1;
};

struct MemoryOps : virtual OpFamily {
  HostOp<HostAddr(int size)> CQMMemAlloc{"CQMMemAlloc", this};
  HostOp<void(HostAddr)> CQMMemFree{"CQMMemFree", this};
  // Moves length bytes inside host memory; the areas may overlap.
  HostOp<void(HostAddr dst, HostAddr src, int length)> CQMUtilMemMove{"CQMUtilMemMove", this};
};

struct SocketOps : virtual OpFamily {
  HostOp<int()> CQMClientSockCreate{"CQMClientSockCreate", this};
  // Starts a non-blocking connect; returns the socket id to use (<= 0 is a failure).
  HostOp<int(int fd, const std::string& ip, int port)> CQMClientSockConnect{"CQMClientSockConnect",
                                                                            this};
  // 0 still connecting, 1 connected, negative failed.
  HostOp<int(int fd)> CQMNetCheckEventConnect{"CQMNetCheckEventConnect", this};
  // 0 nothing to read, 1 bytes waiting, negative error.
  HostOp<int(int fd)> CQMNetCheckEventRecv{"CQMNetCheckEventRecv", this};
  // Bytes read into addr (at most room), -1 on error, 0 when nothing came.
  HostOp<int(int fd, HostAddr addr, int room)> CQMSocketRecv{"CQMSocketRecv", this};
  // Bytes sent (may be fewer than asked), negative on error.
  HostOp<int(int fd, HostAddr addr, int length)> CQMSocketSend{"CQMSocketSend", this};
  HostOp<void(int fd)> CQMSocketClose{"CQMSocketClose", this};
};

struct CodecOps : virtual OpFamily {
  // Encodes the normalised record; returns the bytes written (at most room), 0 when it can't.
  HostOp<int(HostAddr addr, int room, int fd, int id, const Message& record)> CQMSerializeProt{
      "CQMSerializeProt", this};
  // Decodes one whole message into the record by field; returns the bytes read (0: dropped).
  HostOp<int(HostAddr addr, int length, Message& record)> CQMUnserializeProt{"CQMUnserializeProt",
                                                                             this};
  // Looks at the bytes at the start of a buffer: the first message's socket, id and length, the
  // length being 0 until all of its bytes are there and negative for a broken stream.
  HostOp<PickInfo(HostAddr addr, int length)> CQMPickBufferInfo{"CQMPickBufferInfo", this};
};

struct ClockOps : virtual OpFamily {
  HostOp<std::int64_t()> CQMUtilGetSysTick{"CQMUtilGetSysTick", this};        // ms
  HostOp<std::int64_t()> CQMUtilGetDeviceTime{"CQMUtilGetDeviceTime", this};  // device clock, s
  HostOp<std::int64_t()> CQMUtilGetServerTime{"CQMUtilGetServerTime", this};  // server clock, s
  HostOp<void(std::int64_t seconds)> CQMUtilSetServerTime{"CQMUtilSetServerTime", this};
};

struct LogOps : virtual OpFamily {
  // The host log: plain debug lines.
  HostOp<void(const std::string& line)> CQMLogDebug{"CQMLogDebug", this};
  // Whether the host keeps debug lines. While it answers false the logic builds none of the
  // lines of its hot paths (each send, each message). A host without it keeps them all.
  HostOp<bool()> CQMLogDebugEnabled{"CQMLogDebugEnabled", this};
  HostOp<std::string(const std::string& text, const std::string& context)> CQMNSLocalizedString{
      "CQMNSLocalizedString", this};
};

struct WindowOps : virtual OpFamily {
  HostOp<Point()> CQMWinSize{"CQMWinSize", this};  // x = width, y = height
  HostOp<Point()> CQMWinLeft{"CQMWinLeft", this};
  HostOp<Point()> CQMWinRight{"CQMWinRight", this};
  HostOp<Point()> CQMWinTop{"CQMWinTop", this};
  HostOp<Point()> CQMWinBottom{"CQMWinBottom", this};
  HostOp<Point()> CQMWinCenter{"CQMWinCenter", this};
  HostOp<Point()> CQMWinLeftTop{"CQMWinLeftTop", this};
  HostOp<Point()> CQMWinRightTop{"CQMWinRightTop", this};
  HostOp<Point()> CQMWinLefeBottom{"CQMWinLefeBottom", this};
  HostOp<Point()> CQMWinRightBottom{"CQMWinRightBottom", this};
};

struct BusyOps : virtual OpFamily {
  HostOp<void()> CQMStartRequestRunning{"CQMStartRequestRunning", this};
  HostOp<void()> CQMStopRequestRunning{"CQMStopRequestRunning", this};
  HostOp<void()> CQMcloseLoadingView{"CQMcloseLoadingView", this};
};

struct ReconnectOps : virtual OpFamily {
  HostOp<bool()> CQMGetIfReconnect{"CQMGetIfReconnect", this};
  HostOp<ReconnectData()> CQMGetReconnectData{"CQMGetReconnectData", this};
  HostOp<void(const std::string& servername, const std::string& ip, int port, std::int64_t userid,
              const std::string& name, const std::string& psw)>
      CQMSetLoginData{"CQMSetLoginData", this};
  HostOp<int()> CQMCreateReconnectBox{"CQMCreateReconnectBox", this};
  HostOp<void()> CQMReConnectHandle{"CQMReConnectHandle", this};
};

struct LayerOps : virtual OpFamily {
  HostOp<void()> CQMResetInterFaceLayer{"CQMResetInterFaceLayer", this};
  HostOp<void()> CQMResetSceneLayer{"CQMResetSceneLayer", this};
  HostOp<void()> CQMResetCharLayer{"CQMResetCharLayer", this};
  HostOp<void()> CQMResetEffectLayer{"CQMResetEffectLayer", this};
  HostOp<void()> CQMResetUILayer{"CQMResetUILayer", this};
  HostOp<void()> CQMResetMenuLayer{"CQMResetMenuLayer", this};
  HostOp<void()> CQMResetMsgBoxLayer{"CQMResetMsgBoxLayer", this};
};

}  // namespace qm

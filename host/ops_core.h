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

struct MemoryOps {
  HostOp<HostAddr(int size)> CQMMemAlloc{"CQMMemAlloc"};
  HostOp<void(HostAddr)> CQMMemFree{"CQMMemFree"};
  // Moves length bytes inside host memory; the areas may overlap.
  HostOp<void(HostAddr dst, HostAddr src, int length)> CQMUtilMemMove{"CQMUtilMemMove"};
};

struct SocketOps {
  HostOp<int()> CQMClientSockCreate{"CQMClientSockCreate"};
  // Starts a non-blocking connect; returns the socket id to use (<= 0 is a failure).
  HostOp<int(int fd, const std::string& ip, int port)> CQMClientSockConnect{"CQMClientSockConnect"};
  // 0 still connecting, 1 connected, negative failed.
  HostOp<int(int fd)> CQMNetCheckEventConnect{"CQMNetCheckEventConnect"};
  // 0 nothing to read, 1 bytes waiting, negative error.
  HostOp<int(int fd)> CQMNetCheckEventRecv{"CQMNetCheckEventRecv"};
  // Bytes read into addr (at most room), -1 on error, 0 when nothing came.
  HostOp<int(int fd, HostAddr addr, int room)> CQMSocketRecv{"CQMSocketRecv"};
  // Bytes sent (may be fewer than asked), negative on error.
  HostOp<int(int fd, HostAddr addr, int length)> CQMSocketSend{"CQMSocketSend"};
  HostOp<void(int fd)> CQMSocketClose{"CQMSocketClose"};
};

struct CodecOps {
  // Encodes the normalised record; returns the bytes written (at most room), 0 when it can't.
  HostOp<int(HostAddr addr, int room, int fd, int id, const Message& record)> CQMSerializeProt{
      "CQMSerializeProt"};
  // Decodes one whole message into the record by field; returns the bytes read (0: dropped).
  HostOp<int(HostAddr addr, int length, Message& record)> CQMUnserializeProt{"CQMUnserializeProt"};
  // Looks at the bytes at the start of a buffer: the first message's socket, id and length, the
  // length being 0 until all of its bytes are there and negative for a broken stream.
  HostOp<PickInfo(HostAddr addr, int length)> CQMPickBufferInfo{"CQMPickBufferInfo"};
};

struct ClockOps {
  HostOp<std::int64_t()> CQMUtilGetSysTick{"CQMUtilGetSysTick"};        // ms
  HostOp<std::int64_t()> CQMUtilGetDeviceTime{"CQMUtilGetDeviceTime"};  // device clock, s
  HostOp<std::int64_t()> CQMUtilGetServerTime{"CQMUtilGetServerTime"};  // server clock, s
  HostOp<void(std::int64_t seconds)> CQMUtilSetServerTime{"CQMUtilSetServerTime"};
};

struct LogOps {
  // The host log: plain debug lines.
  HostOp<void(const std::string& line)> CQMLogDebug{"CQMLogDebug"};
  // Whether the host keeps debug lines. While it answers false the logic builds none of the
  // lines of its hot paths (each send, each message). A host without it keeps them all.
  HostOp<bool()> CQMLogDebugEnabled{"CQMLogDebugEnabled"};
  HostOp<std::string(const std::string& text, const std::string& context)> CQMNSLocalizedString{
      "CQMNSLocalizedString"};
};

struct WindowOps {
  HostOp<Point()> CQMWinSize{"CQMWinSize"};  // x = width, y = height
  HostOp<Point()> CQMWinLeft{"CQMWinLeft"};
  HostOp<Point()> CQMWinRight{"CQMWinRight"};
  HostOp<Point()> CQMWinTop{"CQMWinTop"};
  HostOp<Point()> CQMWinBottom{"CQMWinBottom"};
  HostOp<Point()> CQMWinCenter{"CQMWinCenter"};
  HostOp<Point()> CQMWinLeftTop{"CQMWinLeftTop"};
  HostOp<Point()> CQMWinRightTop{"CQMWinRightTop"};
  HostOp<Point()> CQMWinLefeBottom{"CQMWinLefeBottom"};
  HostOp<Point()> CQMWinRightBottom{"CQMWinRightBottom"};
};

struct BusyOps {
  HostOp<void()> CQMStartRequestRunning{"CQMStartRequestRunning"};
  HostOp<void()> CQMStopRequestRunning{"CQMStopRequestRunning"};
  HostOp<void()> CQMcloseLoadingView{"CQMcloseLoadingView"};
};

struct ReconnectOps {
  HostOp<bool()> CQMGetIfReconnect{"CQMGetIfReconnect"};
  HostOp<ReconnectData()> CQMGetReconnectData{"CQMGetReconnectData"};
  HostOp<void(const std::string& servername, const std::string& ip, int port, std::int64_t userid,
              const std::string& name, const std::string& psw)>
      CQMSetLoginData{"CQMSetLoginData"};
  HostOp<int()> CQMCreateReconnectBox{"CQMCreateReconnectBox"};
  HostOp<void()> CQMReConnectHandle{"CQMReConnectHandle"};
};

struct LayerOps {
  HostOp<void()> CQMResetInterFaceLayer{"CQMResetInterFaceLayer"};
  HostOp<void()> CQMResetSceneLayer{"CQMResetSceneLayer"};
  HostOp<void()> CQMResetCharLayer{"CQMResetCharLayer"};
  HostOp<void()> CQMResetEffectLayer{"CQMResetEffectLayer"};
  HostOp<void()> CQMResetUILayer{"CQMResetUILayer"};
  HostOp<void()> CQMResetMenuLayer{"CQMResetMenuLayer"};
  HostOp<void()> CQMResetMsgBoxLayer{"CQMResetMsgBoxLayer"};
};

}  // namespace qm

#pragma once
// Names of the process-wide notifications pages listen to.

constexpr const char* kNotifyEnterBackground = "NOTIFY_EnterBackground";
constexpr const char* kNotifyEnterForeground = "NOTIFY_EnterForeground";
constexpr const char* kNotifyResponseMessage = "NOTIFY_ResponseMessage";
constexpr const char* kNotifyDisablePropagateEvent = "NOTIFY_DisablePropagateEvent";

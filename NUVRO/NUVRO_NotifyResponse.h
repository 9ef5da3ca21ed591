#pragma once
// The platform's answer code carried by "NOTIFY_ResponseMessage".

#include "NUVRO/NUVRO_Bridge.h"
#include "engine/core/Ref.h"

class NUVRO_NotifyResponse : public eng::Ref {
  public:
    explicit NUVRO_NotifyResponse(int response) : _response(response) {}
    int getResponse() const { return _response; }

  private:
    int _response;
};

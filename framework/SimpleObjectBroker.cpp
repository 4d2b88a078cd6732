/*
 * Describes the broker component for the class system without publishing properties, so the
 * description does not mention the Servers list.
 */
#include "framework/SimpleObjectBroker.h"

#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TSimpleObjectBroker::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TSimpleObjectBroker>("TSimpleObjectBroker").Build();
    return info;
}

TSimpleObjectBroker::TSimpleObjectBroker(TComponent* owner) : TComponent(owner) {}

TSimpleObjectBroker::~TSimpleObjectBroker() = default;

} // namespace kqxr

#include "framework/object.h"

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->baseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass CObject::classInfo = {"CObject", nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classInfo; }

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return runtimeClass && GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

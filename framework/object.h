// Run-time class information: every framework class, and every class of the module built
// on one, can tell its own name and walk its chain of base classes.
#pragma once

struct CRuntimeClass {
    const char* className;
    const CRuntimeClass* baseClass;  // null for CObject, the root

    // True when this class is base or one of its descendants.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// The record of a class that declares run-time class information.
#define RUNTIME_CLASS(theClass) (&theClass::classInfo)

// In the class body: the record and its virtual accessor (leaves the access public).
#define DECLARE_DYNAMIC(theClass)         \
public:                                   \
    static const CRuntimeClass classInfo; \
    const CRuntimeClass* GetRuntimeClass() const override;

// In one source file: the record, named from the class, chained to its base.
#define IMPLEMENT_DYNAMIC(theClass, theBaseClass)                                       \
    const CRuntimeClass theClass::classInfo = {#theClass, RUNTIME_CLASS(theBaseClass)}; \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return &theClass::classInfo; }

class CObject {
public:
    static const CRuntimeClass classInfo;

    // Declared before the destructor: the two keep this order in every derived table.
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // True when the object's class is the given class or derives from it; false for null.
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

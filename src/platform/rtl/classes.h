#pragma once

#include "platform/rtl/exceptions.h"

#include <QString>
#include <functional>
#include <vector>

// Component model of the platform: ownership, naming, removal notification and
// the loading state that forms built in code bracket their components with.
//
// Conventions for every platform and program class: a property X is read with
// X() and written with SetX(v); a property without side effects may be a plain
// public member. Events are public std::function members named as the event
// (OnClick), called only when set.

class TObject;
using TNotifyEvent = std::function<void(TObject *Sender)>;

#define LW_CLASSNAME(Name) \
    QString ClassName() const override { return QStringLiteral(#Name); }

class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;

    virtual QString ClassName() const { return QStringLiteral("TObject"); }

    template <class T> bool InheritsFrom() const { return dynamic_cast<const T *>(this) != nullptr; }
};

class TPersistent : public TObject
{
public:
    LW_CLASSNAME(TPersistent)

    // Copies Source into this object. A class that cannot take Source lets the
    // source try (AssignTo); when neither can, EConvertError names both classes.
    virtual void Assign(TPersistent *Source);

protected:
    virtual void AssignTo(TPersistent *Dest);
};

enum TComponentStateItem : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
    csFreeNotification = 1u << 5,
    csUpdating = 1u << 6,
};
using TComponentState = unsigned;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent
{
public:
    explicit TComponent(TComponent *AOwner = nullptr);
    ~TComponent() override;
    LW_CLASSNAME(TComponent)

    TComponent *Owner() const { return m_owner; }
    const QString &Name() const { return m_name; }
    virtual void SetName(const QString &NewName);

    int ComponentCount() const { return int(m_components.size()); }
    TComponent *Components(int Index) const;
    int ComponentIndex() const;
    TComponent *FindComponent(const QString &AName) const;

    void InsertComponent(TComponent *AComponent);
    void RemoveComponent(TComponent *AComponent);

    TComponentState ComponentState() const { return m_state; }
    bool HasState(TComponentStateItem s) const { return (m_state & s) != 0; }

    // Code that builds a form brackets its components with BeginLoading and
    // EndLoading; EndLoading clears csLoading and calls Loaded() on the
    // component and everything it owns, as reading a form description would.
    void BeginLoading();
    void EndLoading();
    virtual void Loaded();
    void SetDesigning(bool Value);

    // Asks for a Notification(this, opRemove) when AComponent is destroyed.
    void FreeNotification(TComponent *AComponent);
    void RemoveFreeNotification(TComponent *AComponent);

    // Destroys the components this one owns, last first.
    void DestroyComponents();

    int Tag = 0;

protected:
    virtual void Notification(TComponent *AComponent, TOperation Operation);
    void SetComponentState(TComponentState s) { m_state = s; }
    void Include(TComponentStateItem s) { m_state |= s; }
    void Exclude(TComponentStateItem s) { m_state &= ~unsigned(s); }

private:
    void InsertOwned(TComponent *c);
    void RemoveOwned(TComponent *c);

    TComponent *m_owner = nullptr;
    QString m_name;
    TComponentState m_state = 0;
    std::vector<TComponent *> m_components;
    std::vector<TComponent *> m_freeNotifies;
};

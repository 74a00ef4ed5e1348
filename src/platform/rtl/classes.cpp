#include "platform/rtl/classes.h"

#include <algorithm>

void TPersistent::Assign(TPersistent *Source)
{
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *Dest)
{
    const QString source = (this == Dest) ? QStringLiteral("nil") : ClassName();
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2.").arg(source, Dest ? Dest->ClassName() : QStringLiteral("nil")));
}

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Include(csDestroying);
    // Tell everyone who asked; they drop their references to us.
    std::vector<TComponent *> notifies;
    notifies.swap(m_freeNotifies);
    for (TComponent *c : notifies) {
        auto &theirs = c->m_freeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        c->Notification(this, opRemove);
    }
    DestroyComponents();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::SetName(const QString &NewName)
{
    if (NewName == m_name)
        return;
    if (!NewName.isEmpty() && m_owner) {
        TComponent *other = m_owner->FindComponent(NewName);
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
    }
    m_name = NewName;
}

TComponent *TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= int(m_components.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return m_components[size_t(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!m_owner)
        return -1;
    const auto &v = m_owner->m_components;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

TComponent *TComponent::FindComponent(const QString &AName) const
{
    if (AName.isEmpty())
        return nullptr;
    // Case folding keeps the length, so only names of the same length are
    // compared (a form checks each new name against all it owns).
    const qsizetype Len = AName.size();
    for (TComponent *c : m_components)
        if (c->m_name.size() == Len && c->m_name.compare(AName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent *AComponent)
{
    if (!AComponent || AComponent->m_owner == this)
        return;
    if (AComponent->m_owner)
        AComponent->m_owner->RemoveComponent(AComponent);
    InsertOwned(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent *AComponent)
{
    if (!AComponent || AComponent->m_owner != this)
        return;
    Notification(AComponent, opRemove);
    RemoveOwned(AComponent);
}

void TComponent::InsertOwned(TComponent *c)
{
    m_components.push_back(c);
    c->m_owner = this;
}

void TComponent::RemoveOwned(TComponent *c)
{
    m_components.erase(std::remove(m_components.begin(), m_components.end(), c), m_components.end());
    c->m_owner = nullptr;
}

void TComponent::BeginLoading()
{
    Include(csLoading);
    for (TComponent *c : m_components)
        c->BeginLoading();
}

void TComponent::EndLoading()
{
    std::vector<TComponent *> owned = m_components;
    for (TComponent *c : owned)
        c->EndLoading();
    if (HasState(csLoading)) {
        Exclude(csLoading);
        Loaded();
    }
}

void TComponent::Loaded()
{
    Exclude(csLoading);
}

void TComponent::SetDesigning(bool Value)
{
    if (Value)
        Include(csDesigning);
    else
        Exclude(csDesigning);
    for (TComponent *c : m_components)
        c->SetDesigning(Value);
}

void TComponent::FreeNotification(TComponent *AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), AComponent) == m_freeNotifies.end())
        m_freeNotifies.push_back(AComponent);
    if (std::find(AComponent->m_freeNotifies.begin(), AComponent->m_freeNotifies.end(), this) == AComponent->m_freeNotifies.end())
        AComponent->m_freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    if (!AComponent)
        return;
    m_freeNotifies.erase(std::remove(m_freeNotifies.begin(), m_freeNotifies.end(), AComponent), m_freeNotifies.end());
    auto &theirs = AComponent->m_freeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        TComponent *c = m_components.back();
        RemoveOwned(c);
        // Marked before its most derived destructor runs, so every level of
        // its teardown knows it is being destroyed.
        c->Include(csDestroying);
        delete c;
    }
}

void TComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    // A component we were told about is going away: forget it in the lists.
    if (Operation == opRemove && AComponent)
        m_freeNotifies.erase(std::remove(m_freeNotifies.begin(), m_freeNotifies.end(), AComponent), m_freeNotifies.end());
}

#pragma once

// Internal to the canvas implementation files.
#include "platform/ui/canvas.h"

#include <QPainter>
#include <optional>

// One painter for one drawing call, set up with the clip and the mapping.
class TCanvasPainter
{
public:
    explicit TCanvasPainter(TCanvas *c, bool mapped = true)
    {
        if (c->m_external) {
            m_p = c->m_external;
            m_p->save();
        } else if (c->m_image && !c->m_image->isNull()) {
            m_own.emplace(c->m_image);
            m_p = &*m_own;
        } else {
            return;
        }
        m_p->setRenderHint(QPainter::Antialiasing, false);
        m_p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_p->setRenderHint(QPainter::TextAntialiasing, true);
        if (c->m_hasClip)
            m_p->setClipRegion(c->m_clip, Qt::IntersectClip);
        if (mapped && !c->IsPlainMapping())
            m_p->setWorldTransform(c->LogicalToDevice(), true);
        else if (mapped)
            m_p->translate(c->m_viewportOrg.X - c->m_windowOrg.X, c->m_viewportOrg.Y - c->m_windowOrg.Y);
    }
    ~TCanvasPainter()
    {
        if (!m_p)
            return;
        if (m_own)
            m_own->end();
        else
            m_p->restore();
    }
    explicit operator bool() const { return m_p != nullptr; }
    QPainter *operator->() { return m_p; }
    QPainter &operator*() { return *m_p; }

private:
    QPainter *m_p = nullptr;
    std::optional<QPainter> m_own;
};


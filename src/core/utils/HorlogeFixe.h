#pragma once

#include "core/utils/Horloge.h"

#include <utility>

// A clock that shows the time it was set to, for tests and previews.
class HorlogeFixe final : public Horloge
{
public:
    explicit HorlogeFixe(QDateTime maintenant)
        : m_maintenant(std::move(maintenant))
    {}

    QDateTime maintenant() const override { return m_maintenant; }
    void regler(QDateTime maintenant) { m_maintenant = std::move(maintenant); }

private:
    QDateTime m_maintenant;
};

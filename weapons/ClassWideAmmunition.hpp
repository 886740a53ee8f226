#pragma once
#include "weapons/BattleWeapon.hpp"

namespace Dreadkin {

// The kinds that take the common configuration values and keep their ammunition in one count shared
// by every weapon of the kind (all five assault rifles draw on one count). Count is float for the
// kinds that spend fractions of a unit; it reads as a whole number, cut toward zero.
template <class Kind, class Count = int>
class ClassWideAmmunition : public BattleWeapon {
public:
    void LoadConfig() override { LoadCommonConfig(); }
    int BulletCount() const override { return static_cast<int>(sbulletCount); }
    void SetBulletCount(int count) override { sbulletCount = static_cast<Count>(count); }

private:
    static inline Count sbulletCount = 0;
};

}  // namespace Dreadkin

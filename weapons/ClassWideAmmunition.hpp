#pragma once
#include "engine/Runtime.hpp"
#include "weapons/BattleWeapon.hpp"

namespace Dreadkin {

// The kinds that take the common configuration values and keep their ammunition in one count shared
// by every weapon of the kind (all five assault rifles draw on one count). Count is float for the
// kinds that spend fractions of a unit; it reads as a whole number, cut toward zero. The counts belong
// to the current runtime: a new one starts every kind at 0.
template <class Kind, class Count = int>
class ClassWideAmmunition : public BattleWeapon {
public:
    void LoadConfig() override { LoadCommonConfig(); }
    int BulletCount() const override { return static_cast<int>(SharedCount()); }
    void SetBulletCount(int count) override { SharedCount() = static_cast<Count>(count); }

protected:
    // The count itself, for a kind that spends fractions of a unit.
    static Count& SharedCount() { return engine::Runtime::Current().Local<KindCount>().sbulletCount; }

private:
    struct KindCount {
        Count sbulletCount = 0;
    };
};

}  // namespace Dreadkin

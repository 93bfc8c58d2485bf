#pragma once

// What a weapon state machine is asked for. No machine registers Run or ChangeWeapon.
enum class E_State { Idle = 0, Fire = 1, ReLoadAmmunition = 2, Run = 3, ChangeWeapon = 4, IdlePrepare = 5 };

// ColdWeapon: a melee weapon; ThrermalWeapon: a firearm, the taser or the grenade.
enum class E_WeaponType { ColdWeapon = 0, ThrermalWeapon = 1 };

enum class E_FireType { SingleShot = 0, RunningShot = 1 };

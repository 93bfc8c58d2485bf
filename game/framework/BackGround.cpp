/*
 * Registers the isBoss field and publishes the component as instace once started.
 */
#include "game/framework/BackGround.h"

#include "engine/core/FieldCodec.h"

void BackGround::describe(engine::ClassBuilder& b) { b.field("isBoss", &BackGround::isBoss); }

void BackGround::onStarted() { instace = this; }

/*
 * Defines the one shared JsonMgr and hands out a reference to it.
 */
#include "game/framework/JsonMgr.h"

JsonMgr JsonMgr::instacne;

JsonMgr& JsonMgr::Instance() { return instacne; }

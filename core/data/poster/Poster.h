#pragma once
// Every record type in one include, for code that touches several areas.
#include "data/poster/AiAktivitet.h"
#include "data/poster/Bilag.h"
#include "data/poster/Drift.h"
#include "data/poster/Grunndata.h"
#include "data/poster/Prosjekt.h"
#include "data/poster/Salg.h"

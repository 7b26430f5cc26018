#pragma once

// Interface language of the app.
enum class Langue { fr, en };

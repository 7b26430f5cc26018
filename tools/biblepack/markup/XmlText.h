#pragma once

#include <QString>
#include <QStringView>

// Character data of XML fragments.
namespace XmlText {
// Decodes the predefined entities and numeric character references; leaves unknown ones as they are.
QString decoder(QStringView texte);
// Escapes '&', '<' and '>' (and '"' when the text goes into an attribute).
QString echapper(QStringView texte, bool pourAttribut = false);
} // namespace XmlText

/*
 * Turns query results into JSON values whose keys keep the order in which they are written here.
 * The record overloads build objects field by field; search rows, whose columns are variants, go
 * through the QVariant overload one column at a time. Qt strings become UTF-8 std::string on the
 * way, since the JSON library does not know QString.
 */
#include "JsonOutput.h"

namespace JsonOutput {
nlohmann::ordered_json depuis(const QVariant &valeur)
{
    // The stored type decides, not whether the variant is null: a variant without a type gives
    // null, but a null that carries a type prints as that type's default, such as 0 for an
    // integer.
    switch (valeur.typeId()) {
    case QMetaType::UnknownType:
        return nullptr;
    case QMetaType::Bool:
        return valeur.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return valeur.toLongLong();
    case QMetaType::Double:
        return valeur.toDouble();
    case QMetaType::QVariantList: {
        auto tableau = nlohmann::ordered_json::array();
        for (const QVariant &element : valeur.toList())
            tableau.push_back(depuis(element));
        return tableau;
    }
    case QMetaType::QVariantMap: {
        auto objet = nlohmann::ordered_json::object();
        // toMap() returns a new map at each call, so one copy is kept for both iterators.
        const QVariantMap map = valeur.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            objet[it.key().toStdString()] = depuis(it.value());
        return objet;
    }
    // Strings end here, as does any type not listed above, in its text form.
    default:
        return valeur.toString().toStdString();
    }
}

nlohmann::ordered_json depuis(const Livre &livre)
{
    return {{"id", livre.id},
            {"nom", livre.nom.toStdString()},
            {"abreviation", livre.abreviation.toStdString()},
            {"testament", livre.testament.toStdString()},
            {"ordre", livre.ordre},
            {"nbChapitres", livre.nbChapitres}};
}

nlohmann::ordered_json depuis(const Verset &verset)
{
    return {{"verset", verset.verset}, {"texte", verset.texte.toStdString()}};
}

nlohmann::ordered_json depuis(const ResultatRecherche &resultat)
{
    auto resultats = nlohmann::ordered_json::array();
    for (const SqlRow &ligne : resultat.resultats) {
        resultats.push_back({{"livre_id", depuis(ligne.value(QStringLiteral("livre_id")))},
                             {"chapitre", depuis(ligne.value(QStringLiteral("chapitre")))},
                             {"verset", depuis(ligne.value(QStringLiteral("verset")))},
                             {"texte", depuis(ligne.value(QStringLiteral("texte")))},
                             {"livre_nom", depuis(ligne.value(QStringLiteral("livre_nom")))}});
    }
    return {{"resultats", resultats},
            {"total", resultat.total},
            {"page", resultat.page},
            {"parPage", ResultatRecherche::parPage},
            {"nbPages", resultat.nbPages}};
}

nlohmann::ordered_json depuis(const VersetDuJour &verset)
{
    return {{"reference", verset.reference().toStdString()},
            {"texte", verset.texte.toStdString()},
            {"livreNom", verset.livreNom.toStdString()},
            {"livreAbreviation", verset.livreAbreviation.toStdString()},
            {"chapitre", verset.chapitre},
            {"verset", verset.verset}};
}
} // namespace JsonOutput

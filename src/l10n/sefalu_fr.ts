<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>AccueilScreen</name>
    <message>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BarreTitre</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BibleProvider</name>
    <message>
        <source>Impossible d&apos;ouvrir la Bible : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de changer de langue : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger le chapitre : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de surligner le verset : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de retirer le surlignage : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de charger le verset du jour : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible de modifier les favoris : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BiblesDisponiblesScreen</name>
    <message>
        <source>Autres bibles disponibles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau Testament seul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EcranProvisoire</name>
    <message>
        <source>Cet écran arrive bientôt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LectureScreen</name>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainNavigationScreen</name>
    <message>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametresScreen</name>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RechercheScreen</name>
    <message>
        <source>Recherche</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelecteurLangueBiblique</name>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareDialog</name>
    <message>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la messagerie sur cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

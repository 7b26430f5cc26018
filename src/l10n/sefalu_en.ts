<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>AccueilScreen</name>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>BarreTitre</name>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>BibleProvider</name>
    <message>
        <source>Impossible d&apos;ouvrir la Bible : </source>
        <translation>Cannot open the Bible: </translation>
    </message>
    <message>
        <source>Impossible de changer de langue : </source>
        <translation>Cannot change language: </translation>
    </message>
    <message>
        <source>Impossible de charger le chapitre : </source>
        <translation>Cannot load the chapter: </translation>
    </message>
    <message>
        <source>Impossible de surligner le verset : </source>
        <translation>Cannot highlight the verse: </translation>
    </message>
    <message>
        <source>Impossible de retirer le surlignage : </source>
        <translation>Cannot remove the highlight: </translation>
    </message>
    <message>
        <source>Impossible de charger le verset du jour : </source>
        <translation>Cannot load the verse of the day: </translation>
    </message>
    <message>
        <source>Impossible de modifier les favoris : </source>
        <translation>Cannot change the favorites: </translation>
    </message>
</context>
<context>
    <name>BiblesDisponiblesScreen</name>
    <message>
        <source>Autres bibles disponibles</source>
        <translation>Other Bibles available</translation>
    </message>
    <message>
        <source>Tu es déjà à jour.</source>
        <translation>You&apos;re already up to date.</translation>
    </message>
    <message>
        <source>Nouveau Testament seul</source>
        <translation>New Testament only</translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>EcranProvisoire</name>
    <message>
        <source>Cet écran arrive bientôt.</source>
        <translation>This screen is coming soon.</translation>
    </message>
</context>
<context>
    <name>LectureScreen</name>
    <message>
        <source>Lecture</source>
        <translation>Read</translation>
    </message>
</context>
<context>
    <name>MainNavigationScreen</name>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>ParametresScreen</name>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Langue de la Bible</source>
        <translation>Bible language</translation>
    </message>
    <message>
        <source>Autres bibles disponibles</source>
        <translation>Other Bibles available</translation>
    </message>
</context>
<context>
    <name>RechercheScreen</name>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>SelecteurLangueBiblique</name>
    <message>
        <source>Langue de la Bible : %1</source>
        <translation>Bible language: %1</translation>
    </message>
    <message>
        <source>Télécharger %1</source>
        <translation>Download %1</translation>
    </message>
</context>
<context>
    <name>ShareDialog</name>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la messagerie sur cet appareil.</source>
        <translation>Couldn&apos;t open the mail app on this device.</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
</TS>

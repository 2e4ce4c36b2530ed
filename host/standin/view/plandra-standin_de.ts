<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>standin::MainWindow</name>
    <message>
        <source>Plandra stand-in</source>
        <translation>Plandra stand-in</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New drawing</source>
        <translation>&amp;Neue Zeichnung</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite ein&amp;richten …</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Export P&amp;DF...</source>
        <translation>Als &amp;PDF exportieren …</translation>
    </message>
    <message>
        <source>Export D&amp;XF...</source>
        <translation>Als D&amp;XF exportieren …</translation>
    </message>
    <message>
        <source>&amp;Export SVG...</source>
        <translation>Als SV&amp;G exportieren …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Not undone: a client is changing the drawing.</source>
        <translation>Nicht rückgängig gemacht: ein Client ändert die Zeichnung gerade.</translation>
    </message>
    <message>
        <source>Nothing to undo.</source>
        <translation>Nichts rückgängig zu machen.</translation>
    </message>
    <message>
        <source>Not redone: a client is changing the drawing.</source>
        <translation>Nicht wiederholt: ein Client ändert die Zeichnung gerade.</translation>
    </message>
    <message>
        <source>Nothing to redo.</source>
        <translation>Nichts zu wiederholen.</translation>
    </message>
    <message>
        <source>There is no drawing.</source>
        <translation>Es gibt keine Zeichnung.</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Fit to Paper</source>
        <translation>An Papier anpassen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom to &amp;Page</source>
        <translation>An &amp;Seite anpassen</translation>
    </message>
    <message>
        <source>Zoom to &amp;Drawing</source>
        <translation>An &amp;Zeichnung anpassen</translation>
    </message>
    <message>
        <source>&amp;Shape</source>
        <translation>F&amp;orm</translation>
    </message>
    <message>
        <source>Rotate &amp;left 15°</source>
        <translation>15° nach &amp;links drehen</translation>
    </message>
    <message>
        <source>Rotate &amp;right 15°</source>
        <translation>15° nach &amp;rechts drehen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>%1 shapes</source>
        <translation>%1 Formen</translation>
    </message>
    <message>
        <source>nothing selected</source>
        <translation>nichts ausgewählt</translation>
    </message>
    <message>
        <source>selected: </source>
        <translation>ausgewählt: </translation>
    </message>
    <message>
        <source>no drawing open</source>
        <translation>keine Zeichnung geöffnet</translation>
    </message>
    <message>
        <source>stencil window %1 active</source>
        <translation>Schablonenfenster %1 aktiv</translation>
    </message>
    <message>
        <source>screen updating off</source>
        <translation>Bildschirmaktualisierung aus</translation>
    </message>
    <message>
        <source>Nothing is selected to rotate.</source>
        <translation>Zum Drehen ist nichts ausgewählt.</translation>
    </message>
    <message>
        <source>Not rotated (locked): </source>
        <translation>Nicht gedreht (gesperrt): </translation>
    </message>
    <message>
        <source>%1[*] – Plandra stand-in</source>
        <translation>%1[*] – Plandra stand-in</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The drawing does not fit the paper at %1, nor at any common scale. Print it as it is?</source>
        <translation>Die Zeichnung passt weder bei %1 noch bei einem üblichen Maßstab auf das Papier. So drucken, wie sie ist?</translation>
    </message>
    <message>
        <source>The drawing does not fit the paper at %1. Change the scale to %2 so that it fits? No prints it as it is; Cancel prints nothing, to choose a scale in Page Setup.</source>
        <translation>Die Zeichnung passt bei %1 nicht auf das Papier. Den Maßstab auf %2 ändern, damit sie passt? Nein druckt sie, wie sie ist; Abbrechen druckt nichts, um in „Seite einrichten“ einen Maßstab zu wählen.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened. %2</source>
        <translation>%1 kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>There is no drawing to save.</source>
        <translation>Es gibt keine Zeichnung zum Speichern.</translation>
    </message>
    <message>
        <source>There is no drawing to export.</source>
        <translation>Es gibt keine Zeichnung zum Exportieren.</translation>
    </message>
    <message>
        <source>Open drawing</source>
        <translation>Zeichnung öffnen</translation>
    </message>
    <message>
        <source>Drawings (*.plandra);;All files (*)</source>
        <translation>Zeichnungen (*.plandra);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save drawing</source>
        <translation>Zeichnung speichern</translation>
    </message>
    <message>
        <source>Drawings (*.plandra)</source>
        <translation>Zeichnungen (*.plandra)</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Export DXF</source>
        <translation>DXF exportieren</translation>
    </message>
    <message>
        <source>DXF files (*.dxf)</source>
        <translation>DXF-Dateien (*.dxf)</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. Save them before closing?</source>
        <translation>%1 hat ungespeicherte Änderungen. Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Export SVG</source>
        <translation>SVG exportieren</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG-Dateien (*.svg)</translation>
    </message>
    <message>
        <source>%1 (drawing window)</source>
        <translation>%1 (Zeichnungsfenster)</translation>
    </message>
    <message>
        <source>%1 (stencil window)</source>
        <translation>%1 (Schablonenfenster)</translation>
    </message>
</context>
<context>
    <name>standin::PageSetupDialog</name>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>The feet that one inch of paper shows; type a number for another scale.</source>
        <translation>Die Fuß, die ein Zoll Papier zeigt; geben Sie für einen anderen Maßstab eine Zahl ein.</translation>
    </message>
    <message>
        <source>Drawing &amp;scale:</source>
        <translation>Zeichnungs&amp;maßstab:</translation>
    </message>
    <message>
        <source>The drawing scale is the feet that one inch of paper shows, a number greater than 0, as in 1 in = 100 ft.</source>
        <translation>Der Zeichnungsmaßstab sind die Fuß, die ein Zoll Papier zeigt, eine Zahl größer als 0, wie in 1 in = 100 ft.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Batch</name>
    <message>
        <source> (set aside: %1)</source>
        <translation> (beiseitegelegt: %1)</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>not done</source>
        <translation>nicht erledigt</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Please select NSF File using browse button.</source>
        <translation>Bitte wählen Sie die NSF-Datei mit der Schaltfläche „Wählen...“ aus.</translation>
    </message>
    <message>
        <source>Please select new NSF File using browse button.</source>
        <translation>Bitte wählen Sie eine neue NSF-Datei mit der Schaltfläche „Wählen...“ aus.</translation>
    </message>
    <message>
        <source>Please select a NSF File</source>
        <translation>Bitte wählen Sie eine NSF-Datei aus</translation>
    </message>
    <message>
        <source>Please select the folder path.</source>
        <translation>Bitte wählen Sie den Ordnerpfad aus.</translation>
    </message>
    <message>
        <source>Please select at least one folder from folder list.</source>
        <translation>Bitte wählen Sie mindestens einen Ordner aus der Ordnerliste aus.</translation>
    </message>
    <message>
        <source>Please enter NSF File size.</source>
        <translation>Bitte geben Sie die Größe der NSF-Datei ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number: the size is given in whole MB or GB (%2 MB for %1 %3).</source>
        <translation>„%1“ ist keine ganze Zahl: Die Größe wird in ganzen MB oder GB angegeben (%2 MB für %1 %3).</translation>
    </message>
    <message>
        <source>Split size must be less than selected NSF size.</source>
        <translation>Die Teilungsgröße muss kleiner als die Größe der gewählten NSF-Datei sein.</translation>
    </message>
    <message>
        <source>NSF File&apos;s size should be between &quot;100 MB&quot; to &quot;102400 MB&quot;.</source>
        <translation>Die Größe der NSF-Datei muss zwischen „100 MB“ und „102400 MB“ liegen.</translation>
    </message>
    <message>
        <source>NSF File&apos;s size should be between &quot;1 GB&quot; to &quot;100 GB&quot;.</source>
        <translation>Die Größe der NSF-Datei muss zwischen „1 GB“ und „100 GB“ liegen.</translation>
    </message>
    <message>
        <source>Split size must be at least &lt;&lt;N&gt;&gt; bytes: an empty NSF File is that large.</source>
        <translation>Die Teilungsgröße muss mindestens &lt;&lt;N&gt;&gt; Byte betragen: So groß ist eine leere NSF-Datei.</translation>
    </message>
    <message>
        <source>Split size must be at least &lt;&lt;N&gt;&gt; bytes: every part holds an empty NSF File, the source&apos;s access list and the folders&apos; designs.</source>
        <translation>Die Teilungsgröße muss mindestens &lt;&lt;N&gt;&gt; Byte betragen: Jeder Teil enthält eine leere NSF-Datei, die Zugriffsliste der Quelle und die Gestaltung der Ordner.</translation>
    </message>
    <message>
        <source>Sample File dosen&apos;t exist please reinstall the software.</source>
        <translation>Die Beispieldatei ist nicht vorhanden. Bitte installieren Sie die Software neu.</translation>
    </message>
    <message>
        <source>&quot;From&quot; Date must be less then or equal to &quot;To&quot; date.</source>
        <translation>Das Datum „Von“ muss vor dem Datum „Bis“ liegen oder ihm gleich sein.</translation>
    </message>
    <message>
        <source>&quot;From&quot; Year must be less then or equal to &quot;To&quot; year.</source>
        <translation>Das Jahr „Von“ muss vor dem Jahr „Bis“ liegen oder ihm gleich sein.</translation>
    </message>
    <message>
        <source>Do you want to stop the process?</source>
        <translation>Möchten Sie den Vorgang anhalten?</translation>
    </message>
    <message>
        <source>This Date range is already added</source>
        <translation>Dieser Datumsbereich ist bereits hinzugefügt</translation>
    </message>
    <message>
        <source>This year is range already added</source>
        <translation>Dieser Jahresbereich ist bereits hinzugefügt</translation>
    </message>
    <message>
        <source>Please select atleast one row</source>
        <translation>Bitte wählen Sie mindestens eine Zeile aus</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; Incorrect File Format.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“: Falsches Dateiformat.</translation>
    </message>
    <message>
        <source>&lt;&lt;NSF&gt;&gt;</source>
        <translation>&lt;&lt;NSF&gt;&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the process?</source>
        <translation>Möchten Sie den Vorgang wirklich anhalten?</translation>
    </message>
    <message>
        <source>Process completed successfully.</source>
        <translation>Vorgang erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Process stoped by user.</source>
        <translation>Vorgang vom Benutzer angehalten.</translation>
    </message>
    <message>
        <source>&lt;&lt;N&gt;&gt;</source>
        <translation>&lt;&lt;N&gt;&gt;</translation>
    </message>
    <message>
        <source>Process completed with &lt;&lt;N&gt;&gt; failed items: see the &quot;Failed Items&quot; column.</source>
        <translation>Vorgang mit &lt;&lt;N&gt;&gt; fehlgeschlagenen Elementen abgeschlossen: siehe Spalte „Fehlgeschlagen“.</translation>
    </message>
    <message>
        <source>Process completed, but &lt;&lt;N&gt;&gt; target files could not be created.</source>
        <translation>Vorgang abgeschlossen, aber &lt;&lt;N&gt;&gt; Zieldateien konnten nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Source documents in no target file: &lt;&lt;N&gt;&gt;</source>
        <translation>Quelldokumente in keiner Zieldatei: &lt;&lt;N&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;ERR&gt;&gt;</source>
        <translation>&lt;&lt;ERR&gt;&gt;</translation>
    </message>
    <message>
        <source>Target not created: &lt;&lt;ERR&gt;&gt;</source>
        <translation>Ziel nicht erstellt: &lt;&lt;ERR&gt;&gt;</translation>
    </message>
    <message>
        <source>Process completed, but &lt;&lt;N&gt;&gt; folders were not copied: see the &quot;Status&quot; column.</source>
        <translation>Vorgang abgeschlossen, aber &lt;&lt;N&gt;&gt; Ordner wurden nicht kopiert: siehe Spalte „Status“.</translation>
    </message>
    <message>
        <source>Not copied: &lt;&lt;ERR&gt;&gt;</source>
        <translation>Nicht kopiert: &lt;&lt;ERR&gt;&gt;</translation>
    </message>
    <message>
        <source>Not copied: its design has no columns</source>
        <translation>Nicht kopiert: Seine Gestaltung hat keine Spalten</translation>
    </message>
    <message>
        <source>Completed: a document larger than the size limit has this part to itself</source>
        <translation>Abgeschlossen: Ein Dokument, das größer als die Größengrenze ist, belegt diesen Teil allein</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is the source database: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist die Quelldatenbank: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; leads to the source database: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ führt zur Quelldatenbank: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; lies in the target folder under a name a target file may take: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ liegt im Zielordner unter einem Namen, den eine Zieldatei erhalten kann: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is an NSF database: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist eine NSF-Datenbank: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is a database&apos;s journal: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist das Journal einer Datenbank: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is not a regular file: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist keine reguläre Datei: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is the target folder: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist der Zielordner: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>The folder of &quot;&lt;&lt;NSF&gt;&gt;&quot; does not exist: choose another file.</source>
        <translation>Der Ordner von „&lt;&lt;NSF&gt;&gt;“ ist nicht vorhanden: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is given for both --json and --report: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist sowohl für --json als auch für --report angegeben: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; leads to a target file of the run: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ führt zu einer Zieldatei dieses Laufs: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Folder &quot;%2&quot; has more than %1 levels: the levels from level %1 on are shown as one item.</source>
        <translation>Der Ordner „%2“ hat mehr als %1 Ebenen: Die Ebenen ab Ebene %1 werden als ein Eintrag gezeigt.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Cannot read the folders of &quot;%1&quot;: %2</source>
        <translation>Die Ordner von „%1“ können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Target folder &quot;%1&quot; cannot be used as named: the files were written to &quot;%2&quot;.</source>
        <translation>Der Zielordner „%1“ kann unter diesem Namen nicht verwendet werden: Die Dateien wurden nach „%2“ geschrieben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The disk of &quot;%1&quot; has %2 bytes free; the new files may need about %3 bytes.
Do you want to go on?</source>
        <translation>Auf dem Datenträger von „%1“ sind %2 Byte frei; die neuen Dateien brauchen etwa %3 Byte.
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is held locked by another program: the run stops. Close that program and split again.</source>
        <translation>„%1“ ist von einem anderen Programm gesperrt: Der Lauf wird angehalten. Schließen Sie dieses Programm und teilen Sie erneut.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not valid UTF-8: rename it, or give a name in UTF-8.</source>
        <translation>„%1“ ist kein gültiges UTF-8: Benennen Sie die Datei um oder geben Sie einen Namen in UTF-8 an.</translation>
    </message>
    <message>
        <source>Report saved successfully in HTML format.
Do you want to open report?</source>
        <translation>Der Bericht wurde im HTML-Format gespeichert.
Möchten Sie den Bericht öffnen?</translation>
    </message>
    <message>
        <source>No program could be started to open &quot;%1&quot;: open it yourself or set a default program for it.</source>
        <translation>Es konnte kein Programm zum Öffnen von „%1“ gestartet werden: Öffnen Sie die Datei selbst oder legen Sie ein Standardprogramm dafür fest.</translation>
    </message>
    <message>
        <source>Another instance running.</source>
        <translation>Eine andere Instanz läuft bereits.</translation>
    </message>
    <message>
        <source>&lt;&lt;EXE_NAME&gt;&gt;</source>
        <translation>&lt;&lt;EXE_NAME&gt;&gt;</translation>
    </message>
    <message>
        <source>Can not find &quot;&lt;&lt;EXE_NAME&gt;&gt;&quot;. Please reinstall the software</source>
        <translation>„&lt;&lt;EXE_NAME&gt;&gt;“ wurde nicht gefunden. Bitte installieren Sie die Software neu</translation>
    </message>
    <message>
        <source>Lotus Notes is not installed in your system or maybe not configured properly. 
<byte value="xd"/>
<byte value="xd"/>Please Installed Lotus Note and configure it properly, and then install the software</source>
        <translation>Lotus Notes ist auf Ihrem System nicht installiert oder nicht richtig eingerichtet. 
<byte value="xd"/>
<byte value="xd"/>Bitte installieren Sie Lotus Notes, richten Sie es richtig ein und installieren Sie dann die Software</translation>
    </message>
    <message>
        <source>The launcher reads the value &quot;Path&quot; of [%1] in the machine hive %2 (the package&apos;s configuration file). Register the Notes program folder there with
  vq-reg add HKLM &quot;%1&quot; Path /path/to/notes
or by editing that file (Path=/path/to/notes under [%1]).</source>
        <translation>Der Starter liest den Wert „Path“ von [%1] in der Maschinen-Hive %2 (der Konfigurationsdatei des Pakets). Tragen Sie dort den Programmordner von Notes ein mit
  vq-reg add HKLM &quot;%1&quot; Path /path/to/notes
oder indem Sie diese Datei bearbeiten (Path=/path/to/notes unter [%1]).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a Notes database in Notes&apos; own format (ODS %2, &quot;%3&quot;); Velmora Quendra splits databases stored in its own format.</source>
        <translation>„%1“ ist eine Notes-Datenbank im eigenen Format von Notes (ODS %2, „%3“); Velmora Quendra teilt Datenbanken, die in seinem eigenen Format gespeichert sind.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a Notes database in Notes&apos; own format whose header cannot be read (%2); Velmora Quendra splits databases stored in its own format.</source>
        <translation>„%1“ ist eine Notes-Datenbank im eigenen Format von Notes, deren Kopf nicht gelesen werden kann (%2); Velmora Quendra teilt Datenbanken, die in seinem eigenen Format gespeichert sind.</translation>
    </message>
    <message>
        <source>Format: Notes database, ODS %1</source>
        <translation>Format: Notes-Datenbank, ODS %1</translation>
    </message>
    <message>
        <source>This file is in Notes&apos; own format, not in the format Velmora Quendra stores and splits.</source>
        <translation>Diese Datei liegt im eigenen Format von Notes vor, nicht in dem Format, das Velmora Quendra speichert und teilt.</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it is not a Notes database in Notes&apos; own format</source>
        <translation>sie ist keine Notes-Datenbank im eigenen Format von Notes</translation>
    </message>
    <message>
        <source>the file ends inside its header</source>
        <translation>die Datei endet innerhalb ihres Kopfes</translation>
    </message>
    <message>
        <source>ODS %1 is a version this program does not know</source>
        <translation>ODS %1 ist eine Version, die dieses Programm nicht kennt</translation>
    </message>
    <message>
        <source>it is locally encrypted</source>
        <translation>sie ist lokal verschlüsselt</translation>
    </message>
    <message>
        <source>the file is shorter than its header records</source>
        <translation>die Datei ist kürzer, als ihr Kopf angibt</translation>
    </message>
    <message>
        <source>The notes of &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Notizen von „%1“ können nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a Notes database in Notes&apos; own format; writing its parts needs what is not read yet (folder membership, attachments, bodies), so nothing was made. --tree and --plan show what a split would do.</source>
        <translation>„%1“ ist eine Notes-Datenbank im eigenen Format von Notes; um ihre Teile zu schreiben, braucht es, was noch nicht gelesen wird (Ordnerzugehörigkeit, Anhänge, Inhalte), daher wurde nichts erstellt. --tree und --plan zeigen, was eine Teilung täte.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a Notes database in Notes&apos; own format; a split by folders or of chosen folders needs folder membership, which is not read yet, so nothing was made.</source>
        <translation>„%1“ ist eine Notes-Datenbank im eigenen Format von Notes; eine Teilung nach Ordnern oder gewählter Ordner braucht die Ordnerzugehörigkeit, die noch nicht gelesen wird, daher wurde nichts erstellt.</translation>
    </message>
    <message>
        <source>(All documents)</source>
        <translation>(Alle Dokumente)</translation>
    </message>
    <message>
        <source>a part of the file past its header is not whole</source>
        <translation>ein Teil der Datei hinter ihrem Kopf ist nicht vollständig</translation>
    </message>
    <message>
        <source>&quot;%1&quot; maps to the target folder of another source (&quot;%2&quot;): neither is split.</source>
        <translation>„%1“ ergibt denselben Zielordner wie eine andere Quelle („%2“): Keine der beiden wird geteilt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; maps to the batch&apos;s own folder: rename it.</source>
        <translation>„%1“ ergibt den eigenen Ordner des Stapels: Benennen Sie die Datei um.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The target folder &quot;%1&quot; lies in the source folder &quot;%2&quot;: the batch would split its own output. Choose a target folder outside it.</source>
        <translation>Der Zielordner „%1“ liegt im Quellordner „%2“: Der Stapel würde seine eigene Ausgabe teilen. Wählen Sie einen Zielordner außerhalb davon.</translation>
    </message>
    <message>
        <source>No sources in &quot;%1&quot;.</source>
        <translation>Keine Quellen in „%1“.</translation>
    </message>
    <message>
        <source>Cannot read the list &quot;%1&quot;: %2</source>
        <translation>Die Liste „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Another batch is running into &quot;%1&quot; with the same state file: wait for it to end.</source>
        <translation>Ein anderer Stapel läuft mit derselben Zustandsdatei nach „%1“: Warten Sie, bis er endet.</translation>
    </message>
    <message>
        <source>Cannot write the state file &quot;%1&quot;: %2</source>
        <translation>Die Zustandsdatei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>ihr Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>No batch state in &quot;%1&quot;.</source>
        <translation>Kein Stapelzustand in „%1“.</translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot; aside: %2</source>
        <translation>„%1“ kann nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <source>quendra-split ended by signal %1</source>
        <translation>quendra-split durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>Stopped before its end</source>
        <translation>Vor seinem Ende angehalten</translation>
    </message>
    <message>
        <source>quendra-split could not be started: %1</source>
        <translation>quendra-split konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The disk of &quot;%1&quot; is full: no new source was started.</source>
        <translation>Der Datenträger von „%1“ ist voll: Keine neue Quelle wurde begonnen.</translation>
    </message>
    <message>
        <source>The batch ended before this source did</source>
        <translation>Der Stapel endete vor dieser Quelle</translation>
    </message>
    <message>
        <source>Total: %1 sources (%2); %3 documents; %4 in, %5 out; %6 files</source>
        <translation>Gesamt: %1 Quellen (%2); %3 Dokumente; %4 gelesen, %5 geschrieben; %6 Dateien</translation>
    </message>
    <message>
        <source>Set aside: %1: %2</source>
        <translation>Beiseitegelegt: %1: %2</translation>
    </message>
    <message>
        <source>Batch split</source>
        <translation>Stapelteilung</translation>
    </message>
    <message>
        <source>Target folder: %1</source>
        <translation>Zielordner: %1</translation>
    </message>
    <message>
        <source>Batch completed: every source was split.</source>
        <translation>Stapel abgeschlossen: Jede Quelle wurde geteilt.</translation>
    </message>
    <message>
        <source>Batch completed with %1 sources not split: see the &quot;Outcome&quot; column.</source>
        <translation>Stapel abgeschlossen, %1 Quellen wurden nicht geteilt: siehe Spalte „Ergebnis“.</translation>
    </message>
    <message>
        <source>The language you chose is used the next time Velmora Quendra starts.</source>
        <translation>Die gewählte Sprache gilt ab dem nächsten Start von Velmora Quendra.</translation>
    </message>
    <message>
        <source>%1: the German translation is not installed</source>
        <translation>%1: Die deutsche Übersetzung ist nicht installiert</translation>
    </message>
    <message>
        <source>Help file not found please reinstall the software.</source>
        <translation>Die Hilfedatei wurde nicht gefunden. Bitte installieren Sie die Software neu.</translation>
    </message>
    <message>
        <source>Splitter process is running. Please stop current process and then close the application.</source>
        <translation>Die Teilung läuft. Bitte halten Sie den laufenden Vorgang an und schließen Sie dann die Anwendung.</translation>
    </message>
    <message>
        <source>Are you sure you want to close the application?</source>
        <translation>Möchten Sie die Anwendung wirklich schließen?</translation>
    </message>
    <message>
        <source>You need to set the color quality to 16 bit or higher to see this demo properly</source>
        <translation>Stellen Sie die Farbqualität auf 16 Bit oder höher ein, damit diese Demo richtig angezeigt wird</translation>
    </message>
    <message>
        <source>NSF Name</source>
        <translation>NSF-Name</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Item Count</source>
        <translation>Elemente</translation>
    </message>
    <message>
        <source>Processed Items</source>
        <translation>Verarbeitet</translation>
    </message>
    <message>
        <source>Filtered Items</source>
        <translation>Gefiltert</translation>
    </message>
    <message>
        <source>Failed Items</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>No file made: the folder holds no document</source>
        <translation>Keine Datei erstellt: Der Ordner enthält kein Dokument</translation>
    </message>
    <message>
        <source>not made, the folder holds no document</source>
        <translation>nicht erstellt, der Ordner enthält kein Dokument</translation>
    </message>
    <message>
        <source>Warning: &lt;&lt;NSF&gt;&gt; would hold no document</source>
        <translation>Warnung: &lt;&lt;NSF&gt;&gt; enthielte kein Dokument</translation>
    </message>
    <message>
        <source>Warning: the ranges %1 and %2 overlap: a document of both goes to the first one</source>
        <translation>Warnung: Die Bereiche %1 und %2 überschneiden sich: Ein Dokument beider Bereiche kommt in den ersten</translation>
    </message>
    <message>
        <source>Warning: no document lies in the ranges</source>
        <translation>Warnung: In den Bereichen liegt kein Dokument</translation>
    </message>
    <message>
        <source>Warning: the files would take about %1 MB, more than twice the source&apos;s %2 MB</source>
        <translation>Warnung: Die Dateien würden etwa %1 MB belegen, mehr als doppelt so viel wie die %2 MB der Quelle</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Bytes in</source>
        <translation>Byte gelesen</translation>
    </message>
    <message>
        <source>Bytes out</source>
        <translation>Byte geschrieben</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>one document larger than the size limit</source>
        <translation>ein Dokument, größer als die Größengrenze</translation>
    </message>
    <message>
        <source>Documents in no file: %1</source>
        <translation>Dokumente in keiner Datei: %1</translation>
    </message>
    <message>
        <source>%1 files, %2 documents</source>
        <translation>%1 Dateien, %2 Dokumente</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Size (MB)</source>
        <translation>Größe (MB)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation>Keine Warnungen.</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Finished: begun by the stopped run</source>
        <translation>Fertiggestellt: vom angehaltenen Lauf begonnen</translation>
    </message>
    <message>
        <source>Kept: written whole by the stopped run</source>
        <translation>Behalten: vom angehaltenen Lauf ganz geschrieben</translation>
    </message>
    <message>
        <source>Continued the stopped run recorded in the target folder; files kept as they were: &lt;&lt;N&gt;&gt;</source>
        <translation>Der im Zielordner verzeichnete angehaltene Lauf wurde fortgesetzt; unverändert behaltene Dateien: &lt;&lt;N&gt;&gt;</translation>
    </message>
    <message>
        <source>The target folder&apos;s record of a stopped run is of another request or of the source before it changed: the run started anew.</source>
        <translation>Die Aufzeichnung eines angehaltenen Laufs im Zielordner gehört zu einem anderen Auftrag oder zur Quelle vor ihrer Änderung: Der Lauf hat neu begonnen.</translation>
    </message>
    <message>
        <source>&quot;&lt;&lt;NSF&gt;&gt;&quot; is the target folder&apos;s run record: choose another file.</source>
        <translation>„&lt;&lt;NSF&gt;&gt;“ ist die Laufaufzeichnung des Zielordners: Wählen Sie eine andere Datei.</translation>
    </message>
</context>
<context>
    <name>Pace</name>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 vergangen</translation>
    </message>
    <message>
        <source>%1 elapsed, %2 left, %3 documents per second</source>
        <translation>%1 vergangen, %2 verbleibend, %3 Dokumente pro Sekunde</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Split NSF File on &quot;&lt;&lt;DT&gt;&gt;&quot;</source>
        <translation>NSF-Datei geteilt am „&lt;&lt;DT&gt;&gt;“</translation>
    </message>
    <message>
        <source>Source NSF File: &quot;&lt;&lt;NSF&gt;&gt;&quot;</source>
        <translation>Quell-NSF-Datei: „&lt;&lt;NSF&gt;&gt;“</translation>
    </message>
    <message>
        <source>Target Folder: &quot;&lt;&lt;TF&gt;&gt;&quot;</source>
        <translation>Zielordner: „&lt;&lt;TF&gt;&gt;“</translation>
    </message>
    <message>
        <source>Run time: %1</source>
        <translation>Laufzeit: %1</translation>
    </message>
    <message>
        <source>Files made</source>
        <translation>Erstellte Dateien</translation>
    </message>
    <message>
        <source>NSF Name</source>
        <translation>NSF-Name</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>C</source>
        <comment>the locale of the report&apos;s date</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>ddd MM/dd/yyyy hh:mm AP</source>
        <comment>the Qt date format of the report&apos;s title</comment>
        <translation>ddd dd.MM.yyyy HH:mm</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>About </source>
        <translation>Info über </translation>
    </message>
    <message>
        <source>Velmora Quendra Full Version</source>
        <translation>Velmora Quendra Vollversion</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>&amp;Add New NSF</source>
        <translation>Neue NSF &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add New NSF
Add New NSF</source>
        <translation>Neue NSF-Datei hinzufügen
Neue NSF hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Wizard Back
Wizard Back</source>
        <translation>Assistent zurück
Assistent zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Wizard Next
Wizard Next</source>
        <translation>Assistent weiter
Assistent weiter</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Stop Split Process
Stop</source>
        <translation>Teilungsvorgang anhalten
Anhalten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application
Exit</source>
        <translation>Die Anwendung beenden
Beenden</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Statusleiste ein- oder ausblenden
Statusleiste umschalten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Manual Help
Help</source>
        <translation>Handbuch öffnen
Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Quendra...</source>
        <translation>&amp;Info über Quendra...</translation>
    </message>
    <message>
        <source>Display information about software
About Quendra...</source>
        <translation>Informationen über die Software anzeigen
Info über Quendra...</translation>
    </message>
    <message>
        <source>Home &amp;Page</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>Visit Company Home Page
Home Page</source>
        <translation>Homepage des Herstellers besuchen
Homepage</translation>
    </message>
    <message>
        <source>&amp;Customize...</source>
        <translation>&amp;Anpassen...</translation>
    </message>
    <message>
        <source>Customize toolbars and menus.
Customize</source>
        <translation>Symbolleisten und Menüs anpassen.
Anpassen</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Application Look</source>
        <translation>&amp;Erscheinungsbild</translation>
    </message>
    <message>
        <source>Application Look</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Velmora Quendra banner</source>
        <translation>Velmora-Quendra-Banner</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>Datumsbereich</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Please wait for collecting the data. </source>
        <translation>Bitte warten, die Daten werden gesammelt. </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>&lt;Back</source>
        <translation>&lt;Zurück</translation>
    </message>
    <message>
        <source>Next&gt;</source>
        <translation>Weiter&gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Searching in</source>
        <translation>Suche in</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>NSF Files</source>
        <translation>NSF-Dateien</translation>
    </message>
    <message>
        <source>Select NSF File Folders</source>
        <translation>Ordner der NSF-Datei auswählen</translation>
    </message>
    <message>
        <source>NSF File Name:</source>
        <translation>NSF-Datei:</translation>
    </message>
    <message>
        <source>Select Sub Folders</source>
        <translation>Unterordner auswählen</translation>
    </message>
    <message>
        <source>Target Folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>&amp;Preview...</source>
        <translation>&amp;Vorschau...</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The files the split would make, and what each would hold.</source>
        <translation>Die Dateien, die die Teilung erstellen würde, und was jede enthielte.</translation>
    </message>
    <message>
        <source>Split Options</source>
        <translation>Teilungsoptionen</translation>
    </message>
    <message>
        <source>By Size</source>
        <translation>Nach Größe</translation>
    </message>
    <message>
        <source>By Date</source>
        <translation>Nach Datum</translation>
    </message>
    <message>
        <source>By Year</source>
        <translation>Nach Jahr</translation>
    </message>
    <message>
        <source>Selected Folder in Single NSF</source>
        <translation>Gewählte Ordner in eine NSF</translation>
    </message>
    <message>
        <source>Selected Folder in Multiple NSF</source>
        <translation>Gewählte Ordner in mehrere NSF</translation>
    </message>
    <message>
        <source>One file per range</source>
        <translation>Eine Datei je Bereich</translation>
    </message>
    <message>
        <source>Copy each document once per folder</source>
        <translation>Dokumente je Ordner kopieren</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Year Range</source>
        <translation>Jahresbereich</translation>
    </message>
    <message>
        <source>Range summary</source>
        <translation>Bereichsübersicht</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>Folder list</source>
        <translation>Ordnerliste</translation>
    </message>
    <message>
        <source>Select NSF File</source>
        <translation>NSF-Datei auswählen</translation>
    </message>
    <message>
        <source>NSF File Description</source>
        <translation>Beschreibung der NSF-Datei</translation>
    </message>
    <message>
        <source>NSF File Size:</source>
        <translation>Dateigröße:</translation>
    </message>
    <message>
        <source>Select Operations</source>
        <translation>Vorgänge auswählen</translation>
    </message>
    <message>
        <source>Target Folder:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Operation Type:</source>
        <translation>Vorgangsart:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Pace</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>:/art/strip_source.svg</source>
        <translation>:/art/strip_source_de.svg</translation>
    </message>
    <message>
        <source>:/art/strip_operation.svg</source>
        <translation>:/art/strip_operation_de.svg</translation>
    </message>
    <message>
        <source>:/art/strip_status.svg</source>
        <translation>:/art/strip_status_de.svg</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Please wait while the process is running.</source>
        <translation>Bitte warten Sie, während der Vorgang läuft.</translation>
    </message>
    <message>
        <source>NSF File Search</source>
        <translation>NSF-Dateisuche</translation>
    </message>
    <message>
        <source>Select The Target Folder</source>
        <translation>Zielordner auswählen</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File Size (Bytes)</source>
        <translation>Dateigröße (Byte)</translation>
    </message>
    <message>
        <source> To </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>Split NSF By Date</source>
        <translation>NSF nach Datum teilen</translation>
    </message>
    <message>
        <source>Split NSF By Size</source>
        <translation>NSF nach Größe teilen</translation>
    </message>
    <message>
        <source>Split NSF By Year</source>
        <translation>NSF nach Jahr teilen</translation>
    </message>
    <message>
        <source>Split NSF Seleted Folder in Multiple NSF</source>
        <translation>Gewählte Ordner der NSF in mehrere NSF teilen</translation>
    </message>
    <message>
        <source>Split NSF Seleted Folder in Single NSF</source>
        <translation>Gewählte Ordner der NSF in eine NSF teilen</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Open Target Folder</source>
        <translation>Zielordner öffnen</translation>
    </message>
    <message>
        <source>Version: 20.1</source>
        <translation>Version: 20.1</translation>
    </message>
    <message>
        <source>NSF splitting made simple</source>
        <translation>NSF-Dateien einfach teilen</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Documents:</source>
        <translation>Dokumente:</translation>
    </message>
    <message>
        <source>&amp;Blue Style</source>
        <translation>&amp;Blauer Stil</translation>
    </message>
    <message>
        <source>B&amp;lack Style</source>
        <translation>S&amp;chwarzer Stil</translation>
    </message>
    <message>
        <source>&amp;Silver Style</source>
        <translation>&amp;Silberner Stil</translation>
    </message>
    <message>
        <source>&amp;Aqua Style</source>
        <translation>&amp;Aqua-Stil</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source> Bytes</source>
        <translation> Byte</translation>
    </message>
    <message>
        <source>By Date and By Year: a new file for each range, holding that range&apos;s documents.</source>
        <translation>Nach Datum und Nach Jahr: eine neue Datei für jeden Bereich, mit den Dokumenten dieses Bereichs.</translation>
    </message>
    <message>
        <source>Each ticked folder copies its documents again, as splits did before each document was stored once.</source>
        <translation>Jeder angehakte Ordner kopiert seine Dokumente erneut, wie es Teilungen taten, bevor jedes Dokument nur einmal gespeichert wurde.</translation>
    </message>
    <message>
        <source>,</source>
        <comment>thousands separator</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>%1/%2/%3</source>
        <comment>month/day/year of a date range</comment>
        <translation>%2.%1.%3</translation>
    </message>
    <message>
        <source>%1 headings</source>
        <translation>%1, Spaltenköpfe</translation>
    </message>
</context>
<context>
    <name>quendra-nsf</name>
    <message>
        <source>Usage: quendra-nsf COMMAND ...
  build DESCRIPTION.json OUT.nsf           make a database from a JSON description
  generate OUT.nsf --docs N [--seed S] [--years 2015-2024] [--folders N]
           [--attachment-bytes N] [--body-bytes N] [--title T]
                                    make a realistic mail file
  info FILE [--json]                title, views and folders, document count, ACL
  docs FILE [--view NAME] [--json]  the documents (of one view or folder)
  list FILE [--json] [--class document|design|all]
                                    the notes of a database in Notes&apos; own format
  recover FILE                      roll back what a writer left mid-write (a journal
                                    beside FILE, e.g. a killed split), so FILE opens
  --version                         print the program&apos;s version
OUT files are never overwritten.
</source>
        <translation>Aufruf: quendra-nsf BEFEHL ...
  build BESCHREIBUNG.json AUS.nsf          eine Datenbank aus einer JSON-Beschreibung erstellen
  generate AUS.nsf --docs N [--seed S] [--years 2015-2024] [--folders N]
           [--attachment-bytes N] [--body-bytes N] [--title T]
                                    eine wirklichkeitsnahe Mail-Datei erstellen
  info DATEI [--json]               Titel, Ansichten und Ordner, Anzahl der Dokumente, ACL
  docs DATEI [--view NAME] [--json] die Dokumente (einer Ansicht oder eines Ordners)
  list DATEI [--json] [--class document|design|all]
                                    die Notizen einer Datenbank im eigenen Format von Notes
  recover DATEI                     zurücknehmen, was ein Schreiber mitten im Schreiben ließ (ein
                                    Journal neben DATEI, z. B. nach einer abgebrochenen Teilung),
                                    damit DATEI sich öffnen lässt
  --version                         die Version des Programms ausgeben
AUS-Dateien werden nie überschrieben.
</translation>
    </message>
    <message>
        <source>%1 (see quendra-nsf --help)</source>
        <translation>%1 (siehe quendra-nsf --help)</translation>
    </message>
    <message>
        <source>%1: missing %2</source>
        <translation>%1: %2 fehlt</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;</source>
        <translation>%1: unerwartetes Argument „%2“</translation>
    </message>
    <message>
        <source>--%1 wants a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>--%1 braucht eine ganze Zahl von %2 bis %3, nicht „%4“</translation>
    </message>
    <message>
        <source>generate: missing --docs N</source>
        <translation>generate: --docs N fehlt</translation>
    </message>
    <message>
        <source>--seed wants a whole number, not &apos;%1&apos;</source>
        <translation>--seed braucht eine ganze Zahl, nicht „%1“</translation>
    </message>
    <message>
        <source>--years wants FROM-TO such as 2015-2024, not &apos;%1&apos;</source>
        <translation>--years braucht VON-BIS wie 2015-2024, nicht „%1“</translation>
    </message>
    <message>
        <source>docs: --view wants a view or folder name</source>
        <translation>docs: --view braucht den Namen einer Ansicht oder eines Ordners</translation>
    </message>
    <message>
        <source>list: --class wants document, design or all, not &apos;%1&apos;</source>
        <translation>list: --class braucht document, design oder all, nicht „%1“</translation>
    </message>
    <message>
        <source>missing command: build, generate, info, docs, list or recover</source>
        <translation>Befehl fehlt: build, generate, info, docs, list oder recover</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Design template</source>
        <translation>Gestaltungsvorlage</translation>
    </message>
    <message>
        <source>Replica ID</source>
        <translation>Replik-ID</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> Byte</translation>
    </message>
    <message>
        <source>Header size</source>
        <translation>Größe des Kopfes</translation>
    </message>
    <message>
        <source>Document IDs given out</source>
        <translation>Vergebene Dokument-IDs</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Design notes</source>
        <translation>Gestaltungselemente</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>(no date, no time)</source>
        <translation>(kein Datum, keine Uhrzeit)</translation>
    </message>
    <message>
        <source>zone %1%2 kind %3</source>
        <translation>Zone %1%2 Art %3</translation>
    </message>
    <message>
        <source>Note %1  UNID %2</source>
        <translation>Notiz %1  UNID %2</translation>
    </message>
    <message>
        <source>created:</source>
        <translation>erstellt:</translation>
    </message>
    <message>
        <source>form:</source>
        <translation>Maske:</translation>
    </message>
    <message>
        <source>subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>fixture:</source>
        <translation>Fixture:</translation>
    </message>
    <message>
        <source>bytes:</source>
        <translation>Byte:</translation>
    </message>
    <message>
        <source> (body %1)</source>
        <translation> (Inhalt %1)</translation>
    </message>
    <message>
        <source>attached:</source>
        <translation>Anhang:</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Byte)</translation>
    </message>
    <message>
        <source>item:</source>
        <translation>Feld:</translation>
    </message>
    <message>
        <source>folders:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>forms</source>
        <translation>Masken</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Documents:</source>
        <translation>Dokumente:</translation>
    </message>
    <message>
        <source>Views and folders:</source>
        <translation>Ansichten und Ordner:</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>view</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>ACL:</source>
        <translation>ACL:</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>Recovered %1: %2 documents</source>
        <translation>%1 wiederhergestellt: %2 Dokumente</translation>
    </message>
    <message>
        <source>Nothing to recover in %1: %2 documents</source>
        <translation>Nichts wiederherzustellen in %1: %2 Dokumente</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot list the folders</source>
        <translation>die Ordner können nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>cannot list the views</source>
        <translation>die Ansichten können nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>„%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot count the documents</source>
        <translation>die Dokumente können nicht gezählt werden</translation>
    </message>
    <message>
        <source>cannot read the ACL</source>
        <translation>die ACL kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read note %1</source>
        <translation>Notiz %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot list the documents</source>
        <translation>die Dokumente können nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>cannot open view &quot;%1&quot;</source>
        <translation>die Ansicht „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>NoteID	Class	UNID	Modified	Form	Subject	From	Date	Size
</source>
        <translation>NoteID	Klasse	UNID	Geändert	Maske	Betreff	Von	Datum	Größe
</translation>
    </message>
</context>
<context>
    <name>quendra-split</name>
    <message>
        <source>usage: quendra-split --tree SOURCE.nsf [--json]
       quendra-split SOURCE.nsf TARGET_FOLDER --by single|multiple|size|date|year
                     [--limit N[B|KB|MB|GB]] [--range FROM:TO]...
                     [--folder PATH]... [--no-subfolders] [--file-per-range]
                     [--copy-per-folder [--one-copy]] [--plan]
                     [--report FILE.html] [--json FILE.json] [--quiet]
       quendra-split --batch LIST|FOLDER TARGET_ROOT --by ... [the split&apos;s options]
                     [--recursive] [--jobs N] [--retry-failed] [--shard I/K]
                     [--report FILE.html] [--json FILE.json] [--quiet]
       quendra-split --batch-summary TARGET_ROOT [--json FILE.json] [--report FILE.html]
       quendra-split --version
  --tree            print the folder tree of SOURCE as the manager shows it (a
                    database in Notes&apos; own format: its views and folders)
  --by              the split: size (--limit), date (--range YYYY-MM-DD:YYYY-MM-DD),
                    year (--range YYYY:YYYY), single (the folders into one file),
                    multiple (each folder into a file of its own)
  --folder PATH     split this folder and those below it (levels joined by &quot;\&quot;);
                    repeatable; without it every folder is split
  --no-subfolders   only the folders named, not those below them
  Each document is stored once in the files of a run (once in each file of
  multiple) and filed there into every ticked folder that lists it; a size
  part never passes the limit but for one document larger than it.
  Names: a folder&apos;s file after its whole path (Customers-Helix Labs-Contracts_mail.nsf),
  size parts as their titles count (mail_part1.nsf), a taken name with &quot; (2)&quot;; the
  selected folders&apos; title ends &quot;(selected folders)&quot;. What holds no document (the
  grouping node &quot;Folders&quot;, an empty folder&apos;s file) gets no file and no folder.
  A file&apos;s title ends &quot; (incomplete)&quot; until its last document is in.
  The same request run again into the same TARGET_FOLDER continues a stopped or
  killed run: the files it wrote whole are kept, the one it was writing is finished,
  the rest made (the run record .quendra-run.json lists what each file holds; not
  with --copy-per-folder). After a run that ended, or for another request or a
  changed source, a run starts anew.
  A view or folder is made with the source&apos;s design (a view stays a view) and a
  copy keeps its document&apos;s UNID.
  --file-per-range  with date or year: a file for each range (mail_2015-2017.nsf),
                    a document of overlapping ranges in the first one&apos;s
  --plan            print the files the split would make as a table (file, title,
                    documents, MB, folders), the documents in no file, warnings (a
                    file without a document, overlapping ranges, ranges without a
                    document, files more than twice the source) and the totals, and
                    make nothing; with --json also as JSON; a database in
                    Notes&apos; own format is planned, not split, by size, date or year
  --copy-per-folder each ticked folder copies its documents again, into the file
                    being written, and a size part is checked before each document;
                    the files keep the names and titles splits gave before
  --one-copy        with --copy-per-folder: copy a document into a target file once,
                    filed into each ticked folder that lists it there
  --report FILE     write the HTML report (the run&apos;s time, the files made, the rows)
  --json FILE       write the rows, the files made and the run&apos;s time as JSON
  --quiet           no progress bar and no table
  --batch           split each .nsf file of FOLDER (--recursive: and of its subfolders)
                    or each file LIST names (one a line) by its own quendra-split, into
                    TARGET_ROOT/NAME/ (mail/anna.nsf into TARGET_ROOT/mail/anna/), up to
                    --jobs at once (default: the cores, at most 4); a rerun skips what
                    is done, redoes what was interrupted and, with --retry-failed,
                    what failed
  --shard I/K       with --batch: only the I-th of K slices of the sources
  --batch-summary   the summary of the batches written into TARGET_ROOT, shards merged
Exit codes: 0 done, 1 input refused, the first target not created or an output file
not written, 2 usage error, 3 stopped (Ctrl+C, SIGTERM, SIGHUP), 4 completed with
failed items or target files not created.
</source>
        <translation>Aufruf: quendra-split --tree QUELLE.nsf [--json]
       quendra-split QUELLE.nsf ZIELORDNER --by single|multiple|size|date|year
                     [--limit N[B|KB|MB|GB]] [--range VON:BIS]...
                     [--folder PFAD]... [--no-subfolders] [--file-per-range]
                     [--copy-per-folder [--one-copy]] [--plan]
                     [--report DATEI.html] [--json DATEI.json] [--quiet]
       quendra-split --batch LISTE|ORDNER ZIELWURZEL --by ... [die Optionen der Teilung]
                     [--recursive] [--jobs N] [--retry-failed] [--shard I/K]
                     [--report DATEI.html] [--json DATEI.json] [--quiet]
       quendra-split --batch-summary ZIELWURZEL [--json DATEI.json] [--report DATEI.html]
       quendra-split --version
  --tree            den Ordnerbaum von QUELLE so ausgeben, wie ihn der Manager zeigt
                    (bei einer Datenbank im eigenen Format von Notes: ihre Ansichten
                    und Ordner)
  --by              die Teilung: size (--limit), date (--range JJJJ-MM-TT:JJJJ-MM-TT),
                    year (--range JJJJ:JJJJ), single (die Ordner in eine Datei),
                    multiple (jeder Ordner in eine eigene Datei)
  --folder PFAD     diesen Ordner und die darunter teilen (Ebenen mit &quot;\&quot; verbunden);
                    wiederholbar; ohne die Option wird jeder Ordner geteilt
  --no-subfolders   nur die genannten Ordner, nicht die darunter
  Jedes Dokument wird in den Dateien eines Laufs einmal gespeichert (bei multiple
  einmal in jeder Datei) und dort in jeden angehakten Ordner abgelegt, der es
  enthält; ein Größenteil überschreitet die Grenze nur für ein Dokument, das
  selbst größer ist.
  Namen: die Datei eines Ordners nach seinem ganzen Pfad (Customers-Helix Labs-Contracts_mail.nsf),
  Größenteile so gezählt wie ihre Titel (mail_part1.nsf), ein vergebener Name mit &quot; (2)&quot;; der
  Titel der gewählten Ordner endet auf &quot;(selected folders)&quot;. Was kein Dokument enthält (der
  Gruppenknoten &quot;Folders&quot;, die Datei eines leeren Ordners), erhält weder Datei noch Ordner.
  Der Titel einer Datei endet auf &quot; (incomplete)&quot;, bis ihr letztes Dokument darin ist.
  Derselbe Auftrag erneut in denselben ZIELORDNER setzt einen angehaltenen oder
  abgebrochenen Lauf fort: die Dateien, die er ganz geschrieben hat, bleiben, die, an der
  er schrieb, wird fertiggestellt, die übrigen werden erstellt (die Laufaufzeichnung
  .quendra-run.json nennt, was jede Datei enthält; nicht mit --copy-per-folder). Nach
  einem beendeten Lauf, für einen anderen Auftrag oder eine geänderte Quelle beginnt
  ein Lauf neu.
  Eine Ansicht oder ein Ordner wird mit dem Design der Quelle angelegt (eine Ansicht bleibt
  eine Ansicht), und eine Kopie behält die UNID ihres Dokuments.
  --file-per-range  bei date oder year: eine Datei je Bereich (mail_2015-2017.nsf),
                    ein Dokument sich überschneidender Bereiche in der des ersten
  --plan            die Dateien, die die Teilung erstellen würde, als Tabelle ausgeben
                    (Datei, Titel, Dokumente, MB, Ordner), die Dokumente in keiner Datei,
                    Warnungen (eine Datei ohne Dokument, sich überschneidende Bereiche,
                    Bereiche ohne Dokument, Dateien von mehr als doppelter Größe der
                    Quelle) und die Summen, und nichts erstellen; mit --json auch als
                    JSON; eine Datenbank im eigenen
                    Format von Notes wird nach Größe, Datum oder Jahr geplant, nicht
                    geteilt
  --copy-per-folder jeder angehakte Ordner kopiert seine Dokumente erneut in die gerade
                    geschriebene Datei, und ein Größenteil wird vor jedem Dokument geprüft;
                    die Dateien behalten die Namen und Titel früherer Teilungen
  --one-copy        mit --copy-per-folder: ein Dokument einmal in eine Zieldatei
                    kopieren und dort in jeden angehakten Ordner ablegen, der es enthält
  --report DATEI    den HTML-Bericht schreiben (Laufzeit, erstellte Dateien, Zeilen)
  --json DATEI      die Zeilen, die erstellten Dateien und die Laufzeit als JSON schreiben
  --quiet           keine Fortschrittsanzeige und keine Tabelle
  --batch           jede .nsf-Datei von ORDNER (--recursive: auch seiner Unterordner)
                    oder jede Datei, die LISTE nennt (eine je Zeile), mit einem eigenen
                    quendra-split nach ZIELWURZEL/NAME/ teilen (mail/anna.nsf nach
                    ZIELWURZEL/mail/anna/), bis zu --jobs gleichzeitig (Vorgabe: die
                    Kerne, höchstens 4); ein erneuter Lauf überspringt, was fertig ist,
                    wiederholt, was unterbrochen wurde, und mit --retry-failed, was
                    fehlschlug
  --shard I/K       mit --batch: nur die I-te von K Scheiben der Quellen
  --batch-summary   die Zusammenfassung der nach ZIELWURZEL geschriebenen Stapel,
                    Scheiben zusammengeführt
Exit-Codes: 0 fertig, 1 Eingabe abgelehnt, erstes Ziel nicht erstellt oder eine
Ausgabedatei nicht geschrieben, 2 Aufruffehler, 3 angehalten (Strg+C, SIGTERM, SIGHUP),
4 abgeschlossen mit fehlgeschlagenen Elementen oder nicht erstellten Zieldateien.
</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--batch takes LIST|FOLDER TARGET_ROOT, then the split&apos;s options</source>
        <translation>--batch nimmt LISTE|ORDNER ZIELWURZEL, dann die Optionen der Teilung</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--jobs nimmt eine Zahl von 1 bis %1, nicht „%2“</translation>
    </message>
    <message>
        <source>--shard takes I/K with I from 1 to K, not &quot;%1&quot;</source>
        <translation>--shard nimmt I/K mit I von 1 bis K, nicht „%1“</translation>
    </message>
    <message>
        <source>%1 does not go with --batch</source>
        <translation>%1 passt nicht zu --batch</translation>
    </message>
    <message>
        <source>--batch-summary takes TARGET_ROOT [--json F] [--report F.html]</source>
        <translation>--batch-summary nimmt ZIELWURZEL [--json DATEI] [--report DATEI.html]</translation>
    </message>
    <message>
        <source>Try quendra-split --help.</source>
        <translation>Siehe quendra-split --help.</translation>
    </message>
    <message>
        <source>%1/%2 sources  %3 of %4  %5 left</source>
        <translation>%1/%2 Quellen  %3 von %4  %5 verbleibend</translation>
    </message>
    <message>
        <source>--range for dates takes YYYY-MM-DD:YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>--range für Daten nimmt JJJJ-MM-TT:JJJJ-MM-TT, nicht „%1“</translation>
    </message>
    <message>
        <source>--range dates lie between 0100-01-01 and 9999-12-31, not &quot;%1&quot;</source>
        <translation>Daten von --range liegen zwischen 0100-01-01 und 9999-12-31, nicht „%1“</translation>
    </message>
    <message>
        <source>--range for years takes YYYY:YYYY, not &quot;%1&quot;</source>
        <translation>--range für Jahre nimmt JJJJ:JJJJ, nicht „%1“</translation>
    </message>
    <message>
        <source>--range years lie between 1 and 9999, not &quot;%1&quot;</source>
        <translation>Jahre von --range liegen zwischen 1 und 9999, nicht „%1“</translation>
    </message>
    <message>
        <source>--by takes %1 or %2, not &quot;%3&quot;</source>
        <translation>--by nimmt %1 oder %2, nicht „%3“</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>SOURCE.nsf and TARGET_FOLDER are needed</source>
        <translation>QUELLE.nsf und ZIELORDNER werden gebraucht</translation>
    </message>
    <message>
        <source>--by is needed</source>
        <translation>--by wird gebraucht</translation>
    </message>
    <message>
        <source>--limit goes with --by size</source>
        <translation>--limit gehört zu --by size</translation>
    </message>
    <message>
        <source>--by size needs --limit</source>
        <translation>--by size braucht --limit</translation>
    </message>
    <message>
        <source>--limit takes a number with an optional unit B, KB, MB or GB, not &quot;%1&quot;</source>
        <translation>--limit nimmt eine Zahl mit wahlweise der Einheit B, KB, MB oder GB, nicht „%1“</translation>
    </message>
    <message>
        <source>--range goes with --by date or --by year</source>
        <translation>--range gehört zu --by date oder --by year</translation>
    </message>
    <message>
        <source>--file-per-range goes with --by date or --by year</source>
        <translation>--file-per-range gehört zu --by date oder --by year</translation>
    </message>
    <message>
        <source>--file-per-range does not go with --copy-per-folder</source>
        <translation>--file-per-range passt nicht zu --copy-per-folder</translation>
    </message>
    <message>
        <source>--by %1 needs at least one --range</source>
        <translation>--by %1 braucht mindestens ein --range</translation>
    </message>
    <message>
        <source>--range &quot;%1&quot; is given twice</source>
        <translation>--range „%1“ ist doppelt angegeben</translation>
    </message>
    <message>
        <source>quendra-split --tree: unexpected argument &quot;%1&quot;</source>
        <translation>quendra-split --tree: unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>usage: quendra-split --tree SOURCE.nsf [--json]</source>
        <translation>Aufruf: quendra-split --tree QUELLE.nsf [--json]</translation>
    </message>
    <message>
        <source>.</source>
        <comment>decimal point</comment>
        <translation>,</translation>
    </message>
</context>
</TS>

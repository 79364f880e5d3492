<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>quillane</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>リセット(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>ロード(&amp;L)</source>
        <translation>&amp;Load...</translation>
    </message>
    <message>
        <source>ゲームスタート(&amp;S)</source>
        <translation>&amp;Start a Game</translation>
    </message>
    <message>
        <source>タイトル画面(&amp;T)</source>
        <translation>&amp;Title Screen</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>セーブ(&amp;S)</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>リプレイ情報(&amp;A)</source>
        <translation>Replay Inform&amp;ation</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>フルスクリーン(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>サウンド(&amp;O)</source>
        <translation>S&amp;ound</translation>
    </message>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>システムに合わせる(&amp;A)</source>
        <translation>&amp;System Default</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>日本語 (&amp;Japanese)</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>インターネット</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Quillaneホームページ(&amp;Q)</source>
        <translation>&amp;Quillane Home Page</translation>
    </message>
    <message>
        <source>メールサポート(&amp;E)</source>
        <translation>&amp;E-mail Support</translation>
    </message>
    <message>
        <source>Wexley(&amp;W)</source>
        <translation>&amp;Wexley</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;Version Information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>リプレイのセーブ</source>
        <translation>Save the Replay</translation>
    </message>
    <message>
        <source>プレイヤー名を入力してください</source>
        <translation>Please enter the player&apos;s name</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>オールクリア！</source>
        <translation>All Clear!</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Quillane</translation>
    </message>
    <message>
        <source>Quillane を終了しました。</source>
        <translation>Quillane has ended.</translation>
    </message>
    <message>
        <source>もう一度遊ぶ</source>
        <translation>Play again</translation>
    </message>
    <message>
        <source>リプレイ終了</source>
        <translation>Replay ended</translation>
    </message>
    <message>
        <source>Home: もう一度見る</source>
        <translation>Home: watch it again</translation>
    </message>
    <message>
        <source>←: 戻って Enter で引き継ぐ</source>
        <translation>←: go back, Enter: take over</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>再生中</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>リンクのコードを読めません:</source>
        <translation>Could not read the code in the link:</translation>
    </message>
    <message>
        <source>ゲームを始められません。</source>
        <translation>The game could not start.</translation>
    </message>
    <message>
        <source>コードが空です。</source>
        <translation>The code is empty.</translation>
    </message>
    <message>
        <source>ステージやリプレイのコードではありません。</source>
        <translation>This is not the code of a stage or a replay.</translation>
    </message>
    <message>
        <source>このゲームでは読めない版のコードです。</source>
        <translation>The code is of a version this game cannot read.</translation>
    </message>
    <message>
        <source>コードが途中で切れています。</source>
        <translation>The code is cut short.</translation>
    </message>
    <message>
        <source>コードに使えない文字があります。</source>
        <translation>The code holds a character that no code has.</translation>
    </message>
    <message>
        <source>コードの文字が変わったか、欠けています。</source>
        <translation>A character of the code was changed, lost or added.</translation>
    </message>
    <message>
        <source>コードの中身を展開できません。</source>
        <translation>The contents of the code cannot be unpacked.</translation>
    </message>
    <message>
        <source>コードの中身がステージやリプレイの大きさではありません。</source>
        <translation>The contents of the code are not the size of a stage or a replay.</translation>
    </message>
    <message>
        <source>コードが長すぎます。</source>
        <translation>The code is too long.</translation>
    </message>
    <message>
        <source>記録(&amp;K)</source>
        <translation>Records(&amp;K)</translation>
    </message>
    <message>
        <source>記録を見る(&amp;R)</source>
        <translation>Show the &amp;records</translation>
    </message>
    <message>
        <source>最終得点</source>
        <translation>Final score</translation>
    </message>
    <message>
        <source>到達したステージ</source>
        <translation>Stage reached</translation>
    </message>
    <message>
        <source>ベスト10の %1 位です！</source>
        <translation>Number %1 of your ten best games!</translation>
    </message>
    <message>
        <source>ゲームの結果</source>
        <translation>The game is over</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>残り時間</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>クリック</source>
        <translation>Clicks</translation>
    </message>
    <message>
        <source>(まだです)</source>
        <translation>(not reached yet)</translation>
    </message>
    <message>
        <source>ベスト10</source>
        <translation>Your ten best games</translation>
    </message>
    <message>
        <source>(まだありません)</source>
        <translation>(none yet)</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
</context>
</TS>
